/*
 * Turns one fetched column buffer into text, choosing the conversion by the SQL type with its
 * nullable bit masked off. ValueText first asks TextInPlace, which answers for the two string
 * types with a view into the buffer; other types go through Scaled, Floating, Date or Time.
 * Nothing here consults sqlind, so a null has to be ruled out before the call. No state is kept
 * between calls.
 */
#include "driver/ValueText.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace dbx {

namespace {

template <typename T>
T Read(const char* data) {
    // Copying the bytes avoids an unaligned or wrongly typed read through the char pointer.
    T value;
    std::memcpy(&value, data, sizeof value);
    return value;
}

// An integer with `scale` (0 or negative) decimal places.
std::string Scaled(int64_t value, int scale) {
    const bool negative = value < 0;
    // Magnitude as unsigned so INT64_MIN does not overflow.
    uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    std::string digits = std::to_string(magnitude);
    if (scale < 0) {
        const size_t places = static_cast<size_t>(-scale);
        // Pads so that one digit stays before the point: -5 at scale -2 goes from "5" to "005",
        // then "0.05", and returns as "-0.05".
        if (digits.size() <= places) digits = std::string(places - digits.size() + 1, '0') + digits;
        const size_t point = digits.size() - places;
        digits = digits.substr(0, point) + "." + digits.substr(point);
    } else {
        digits.append(static_cast<size_t>(scale), '0');
    }
    return negative ? "-" + digits : digits;
}

template <typename T>
std::string Floating(T value) {
    char buffer[64];
    // Gives the shortest text that reads back to the same T. A float must stay a float here:
    // widened to double, 0.1f would print its extra binary digits.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// Days since 17 November 1858 to a civil date (proleptic Gregorian).
std::string Date(int32_t days) {
    int64_t z = static_cast<int64_t>(days) - 40587 + 719468;  // to days since 0000-03-01
    // Rounds down for negative z too, so doe stays within 0..146096; plain division would round
    // toward zero.
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months count from March, which puts the leap day last. Day 0 gives z 678881, era 4, yoe 258,
    // doy 261, mp 8: 1858-11-17.
    const int64_t mp = (5 * doy + 2) / 153;
    const int64_t day = doy - (153 * mp + 2) / 5 + 1;
    const int64_t month = mp < 10 ? mp + 3 : mp - 9;
    // January and February close a March-based year, so they belong to the next civil year.
    const int64_t year = yoe + era * 400 + (month <= 2 ? 1 : 0);
    char buffer[80];
    std::snprintf(buffer, sizeof buffer, "%04lld-%02lld-%02lld", static_cast<long long>(year),
                  static_cast<long long>(month), static_cast<long long>(day));
    return buffer;
}

// Ten-thousandths of a second since midnight.
std::string Time(uint32_t units) {
    char buffer[32];
    // 36000000 units make an hour and 600000 a minute: 453296789 becomes 12:35:29.6789.
    std::snprintf(buffer, sizeof buffer, "%02u:%02u:%02u.%04u", units / 36000000u,
                  units / 600000u % 60u, units / 10000u % 60u, units % 10000u);
    return buffer;
}

}  // namespace

std::optional<std::string_view> TextInPlace(const isc::XSQLVAR& var, bool trim_char) {
    const char* data = var.sqldata;
    switch (var.sqltype & ~1) {
        case isc::SQL_TEXT: {
            size_t length = static_cast<size_t>(var.sqllen);
            if (trim_char)
                while (length > 0 && data[length - 1] == ' ') --length;
            return std::string_view(data, length);
        }
        case isc::SQL_VARYING:
            // The value starts with its own two-byte length; trim_char has no effect on it.
            return std::string_view(data + 2, Read<uint16_t>(data));
        default:
            return std::nullopt;
    }
}

bool ValueText(const isc::XSQLVAR& var, bool trim_char, std::string& text) {
    if (const auto bytes = TextInPlace(var, trim_char)) {
        text.assign(*bytes);
        return true;
    }
    const char* data = var.sqldata;
    switch (var.sqltype & ~1) {
        case isc::SQL_SHORT:
            text = Scaled(Read<int16_t>(data), var.sqlscale);
            return true;
        case isc::SQL_LONG:
            text = Scaled(Read<int32_t>(data), var.sqlscale);
            return true;
        case isc::SQL_INT64:
            text = Scaled(Read<int64_t>(data), var.sqlscale);
            return true;
        case isc::SQL_FLOAT:
            text = Floating(Read<float>(data));
            return true;
        case isc::SQL_DOUBLE:
        case isc::SQL_D_FLOAT:
            text = Floating(Read<double>(data));
            return true;
        case isc::SQL_TYPE_DATE:
            text = Date(Read<int32_t>(data));
            return true;
        case isc::SQL_TYPE_TIME:
            text = Time(Read<uint32_t>(data));
            return true;
        case isc::SQL_TIMESTAMP:
            // The day number fills the first four bytes, the time of day the next four.
            text = Date(Read<int32_t>(data)) + " " + Time(Read<uint32_t>(data + 4));
            return true;
        case isc::SQL_BOOLEAN:
            text = *data ? "True" : "False";
            return true;
    }
    // `text` keeps its earlier content here.
    return false;
}

}  // namespace dbx
