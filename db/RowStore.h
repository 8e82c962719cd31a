// The rows of a dataset, kept compactly, for tables of a million rows:
// every value is a plain string in chunks of whole rows, with one bit a
// value telling null from text (no allocation per row, no copy when the
// rows grow, and a short text takes no allocation at all), and the rows'
// order is a list of slot numbers, so sorting, inserting and deleting move
// 4-byte slots, never values.
//
// A row's bookmark is its slot plus the store's first id. A deleted row's
// slot is emptied and never used again, so a bookmark never names two rows.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "db/Field.h"

namespace db {

// Identifies a stored row for as long as it exists; 0 is no row.
using TBookmark = std::uint64_t;

// One row's values, one per column, in column order.
using TRowValues = std::vector<FieldValue>;

// A row with its bookmark, as a dataset hands it on.
struct TRecord {
    TBookmark id = 0;
    TRowValues values;
};

// A value as it is read in place: its bytes, or nullopt for null.
using TValueView = std::optional<std::string_view>;

class TRowStore {
public:
    // One row's values, read in place: a stored row or a record's values.
    class Row {
    public:
        Row(const TRowValues& values) : values_(values.data()) {}
        TValueView operator[](size_t column) const;

    private:
        friend class TRowStore;
        Row(const TRowStore& store, uint32_t slot) : store_(&store), slot_(slot) {}
        const FieldValue* values_ = nullptr;
        const TRowStore* store_ = nullptr;
        uint32_t slot_ = 0;
    };

    TRowStore() = default;
    explicit TRowStore(size_t columns) : columns_(columns) {}

    size_t Columns() const { return columns_; }
    size_t Size() const { return order_.size(); }
    bool Empty() const { return order_.empty(); }

    // The row at `row` (0 .. Size() - 1).
    Row At(size_t row) const { return Row(*this, order_[row]); }
    TBookmark Id(size_t row) const { return first_id_ + order_[row]; }
    TRecord Record(size_t row) const;
    // The row with bookmark `id`, or -1.
    int Find(TBookmark id) const;

    // Bookmarks start at `id`; NextId() is the one the next new row gets.
    void SetFirstId(TBookmark id) { first_id_ = id; }
    TBookmark NextId() const { return first_id_ + slots_; }

    // A new last row with every value null; returns its row number.
    size_t Append();
    void Set(size_t row, size_t column, FieldValue value);
    // The same from bytes held elsewhere, copied straight into the store.
    void Assign(size_t row, size_t column, TValueView value);
    // Makes room for one more row: the next Insert, Restore or Append then
    // cannot fail. A caller that records a change elsewhere reserves first,
    // so it is never left with the change recorded and the row missing.
    void Reserve();
    // A new row with `values` at `row`; returns its bookmark.
    TBookmark Insert(size_t row, TRowValues values);
    // The row at `row` takes `values`, keeping its bookmark. Never fails.
    void Update(size_t row, TRowValues values);
    // Takes the row out; its values go with the record returned.
    TRecord Remove(size_t row);
    // Takes the row out and drops its values. Never fails.
    void Erase(size_t row);
    // Puts a row taken out back at `row` with its bookmark `id`; a row with
    // a bookmark this store never gave, or one still here, comes in as new.
    void Restore(size_t row, TBookmark id, TRowValues values);

    // Where a row with `values` goes after every row not greater than it.
    template <typename Less>
    size_t UpperBound(Row values, Less less) const {
        auto it = std::upper_bound(order_.begin(), order_.end(), values,
                                   [&](Row v, uint32_t slot) { return less(v, Row(*this, slot)); });
        return static_cast<size_t>(it - order_.begin());
    }
    // Moves the row at `row` to where its values now belong; returns where.
    template <typename Less>
    size_t Resort(size_t row, Less less) {
        const uint32_t slot = order_[row];
        order_.erase(order_.begin() + static_cast<std::ptrdiff_t>(row));
        const size_t to = UpperBound(Row(*this, slot), less);
        order_.insert(order_.begin() + static_cast<std::ptrdiff_t>(to), slot);
        return to;
    }
    // A stable sort of the rows.
    template <typename Less>
    void Sort(Less less) {
        auto bySlot = [&](uint32_t a, uint32_t b) { return less(Row(*this, a), Row(*this, b)); };
        // The database mostly returns a keyed table in key order already.
        if (std::is_sorted(order_.begin(), order_.end(), bySlot)) return;
        std::stable_sort(order_.begin(), order_.end(), bySlot);
    }

private:
    // Rows per chunk: large enough that a chunk's own cost vanishes, small
    // enough that a dataset of a few rows takes little. A power of two, so
    // that finding a value takes no division.
    static constexpr uint32_t kChunkShift = 8;
    static constexpr uint32_t kChunkRows = 1u << kChunkShift;

    // Where value `column` of `slot` lives: its null bit and its text.
    size_t Index(uint32_t slot, size_t column) const { return slot * columns_ + column; }
    const std::string& Text(uint32_t slot, size_t column) const {
        return chunks_[slot >> kChunkShift][(slot & (kChunkRows - 1)) * columns_ + column];
    }
    std::string& Text(uint32_t slot, size_t column) {
        return chunks_[slot >> kChunkShift][(slot & (kChunkRows - 1)) * columns_ + column];
    }
    TValueView Value(uint32_t slot, size_t column) const {
        if (null_[Index(slot, column)]) return std::nullopt;
        return Text(slot, column);
    }
    // The value is null or not; its text, emptied when null.
    std::string& Mark(uint32_t slot, size_t column, bool null);
    void Put(uint32_t slot, size_t column, FieldValue value);
    // `slot` takes `values`, one per column.
    void PutRow(uint32_t slot, TRowValues values);
    // ... and then stands at `row`.
    void Place(size_t row, uint32_t slot, TRowValues values);
    uint32_t NewSlot();

    size_t columns_ = 0;
    std::vector<std::unique_ptr<std::string[]>> chunks_;
    std::vector<bool> null_;  // one bit per value, by Index()
    uint32_t slots_ = 0;
    std::vector<uint32_t> order_;
    TBookmark first_id_ = 1;
};

// Read in place by every comparison of a sort: inline.
inline TValueView TRowStore::Row::operator[](size_t column) const {
    if (values_) {
        const FieldValue& value = values_[column];
        return value ? TValueView(*value) : std::nullopt;
    }
    return store_->Value(slot_, column);
}

}  // namespace db
