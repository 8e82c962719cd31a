/*
 * Converts between a Skin and the bytes of its stored form. Reading has two stages: ReadSkin
 * checks the header and inflates the payload into a buffer, then ReadPayload walks that buffer
 * with a Reader, section by section. Writing mirrors it: WritePayload lays out the sections, then
 * WriteSkin compresses them and puts the header in front. Both directions must keep the same field
 * order and widths, since the payload has no tags or offsets by which a reader could find its
 * place again.
 */
#include "skin/format/SkinFile.h"

#include <zlib.h>

#include <algorithm>

#include "base/Text.h"

namespace skin {
namespace {

// Callers pass a clause without a capital or full stop, as the sentence around it is added here.
[[noreturn]] void Fail(std::string_view what) {
    throw ESkinError(text::Format("The skin is damaged: %s.", {what}));
}

// Reads little-endian fields from a byte range; every read is bounds-checked.
class Reader {
public:
    explicit Reader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    bool AtEnd() const { return pos_ == bytes_.size(); }

    std::span<const uint8_t> Bytes(size_t count, std::string_view what) {
        // Compares with what is left instead of adding count to pos_, a sum that could wrap; pos_
        // never passes the size, so the difference cannot go below zero.
        if (count > bytes_.size() - pos_) Fail(text::Format("%s runs past the end", {what}));
        // The result is a view into the input, not a copy, and is valid only as long as those
        // bytes are.
        auto out = bytes_.subspan(pos_, count);
        pos_ += count;
        return out;
    }
    uint32_t U(int size, std::string_view what) {
        auto b = Bytes(size_t(size), what);
        uint32_t value = 0;
        // Starts at the last byte, the most significant one: the bytes 34 12 (hex) give 0x12, then
        // 0x1234.
        for (int i = size - 1; i >= 0; --i) value = (value << 8) | b[size_t(i)];
        return value;
    }
    uint8_t U8(std::string_view what) { return uint8_t(U(1, what)); }
    uint16_t U16(std::string_view what) { return uint16_t(U(2, what)); }
    uint32_t U32(std::string_view what) { return U(4, what); }
    // The cast keeps the bit pattern, so four bytes of FF read as -1, the index that means none.
    int32_t I32(std::string_view what) { return int32_t(U(4, what)); }
    std::string Text(std::string_view what) {
        uint16_t length = U16(what);
        auto b = Bytes(length, what);
        return std::string(b.begin(), b.end());
    }
    Colour Rgb(std::string_view what) {
        auto b = Bytes(3, what);
        return {b[0], b[1], b[2]};
    }
    // A count of records that each take at least `min_record` bytes, so a
    // damaged count cannot make us reserve more than the input could hold.
    size_t Count(size_t min_record, std::string_view what) {
        uint32_t count = U32(what);
        // Divides what is left instead of multiplying the count, so nothing can overflow: with 100
        // bytes left and records of at least 30, a count of 3 passes and 4 fails.
        if (count > (bytes_.size() - pos_) / min_record)
            Fail(text::Format("%s is too large", {what}));
        return count;
    }

private:
    std::span<const uint8_t> bytes_;
    size_t pos_ = 0;
};

// The counterpart of Reader: appends little-endian fields to a growing buffer. U stores the low
// `size` bytes of a value and drops any higher ones.
class Writer {
public:
    void U(uint32_t value, int size) {
        for (int i = 0; i < size; ++i) out.push_back(uint8_t(value >> (8 * i)));
    }
    void I32(int value) { U(uint32_t(value), 4); }
    void Text(const std::string& s) {
        // The length field has 16 bits; a longer text would get a cut-off length, and every field
        // after it would be read from the wrong place.
        if (s.size() > 0xFFFF) throw ESkinError("A skin text is longer than 65535 bytes.");
        U(uint32_t(s.size()), 2);
        out.insert(out.end(), s.begin(), s.end());
    }
    void Rgb(Colour c) { out.insert(out.end(), {c.r, c.g, c.b}); }
    std::vector<uint8_t> out;
};

Picture ReadPicture(Reader& in) {
    Picture p;
    p.name = in.Text("a picture's name");
    p.width = in.U16("a picture's width");
    p.height = in.U16("a picture's height");
    int bits = in.U8("a picture's bit count");
    // Checked before the sides are multiplied: at most 4096 x 4096 pixels of 4 bytes is 64 MiB,
    // which fits a size_t of 32 bits too.
    if (p.width < 1 || p.height < 1 || p.width > kMaxPictureSide || p.height > kMaxPictureSide)
        Fail(text::Format("picture \"%s\" has an impossible size", {p.name}));
    if (bits != 24 && bits != 32)
        Fail(text::Format("picture \"%s\" is neither 24 nor 32 bits", {p.name}));
    size_t pixels = size_t(p.width) * size_t(p.height);
    // Fails when the input holds fewer pixels than the size claims, so the buffer below is only
    // allocated for pixels that are there.
    auto raw = in.Bytes(pixels * size_t(bits / 8), "a picture's pixels");
    p.bgra.resize(pixels * 4);
    for (size_t i = 0; i < pixels; ++i) {
        const uint8_t* src = raw.data() + i * size_t(bits / 8);
        uint8_t* dst = p.bgra.data() + i * 4;
        dst[0] = src[0];
        dst[1] = src[1];
        dst[2] = src[2];
        dst[3] = bits == 32 ? src[3] : 255;
    }
    return p;
}

// Accepts -1 for none and 0 to size - 1: with two fonts, 1 passes and 2 fails.
void CheckIndex(int index, size_t size, const std::string& piece, std::string_view what) {
    if (index < -1 || index >= int(size))
        Fail(text::Format("piece \"%s\" names a %s that is not there", {piece, what}));
}

Piece ReadPiece(Reader& in, const Skin& skin) {
    Piece p;
    p.name = in.Text("a piece's name");
    p.picture = in.I32("a piece's picture");
    p.font = in.I32("a piece's font");
    CheckIndex(p.picture, skin.pictures.size(), p.name, "picture");
    CheckIndex(p.font, skin.fonts.size(), p.name, "font");
    p.text = in.Rgb("a piece's text colour");
    // Values in braces are evaluated left to right, so the four reads follow the file's order of
    // left, top, right, bottom. The arguments of an ordinary function call would not guarantee
    // that.
    p.margins = {in.I32("margins"), in.I32("margins"), in.I32("margins"), in.I32("margins")};
    const Margins& m = p.margins;
    if (m.left < 0 || m.top < 0 || m.right < 0 || m.bottom < 0)
        Fail(text::Format("piece \"%s\" has negative margins", {p.name}));
    size_t states = in.U8("a piece's state count");
    for (size_t i = 0; i < states; ++i) {
        State s;
        s.name = in.Text("a state's name");
        s.source = {in.I32("a state"), in.I32("a state"), in.I32("a state"), in.I32("a state")};
        const Rect& r = s.source;
        // Null for a piece without a picture, which fails the test below; such a piece can
        // therefore only be read with no states.
        const Picture* pic = skin.PiecePicture(p);
        // Compared in 64 bits so that no sum of damaged values can wrap.
        bool inside = pic && r.x >= 0 && r.y >= 0 && r.width > 0 && r.height > 0 &&
                      int64_t(r.x) + r.width <= pic->width &&
                      int64_t(r.y) + r.height <= pic->height &&
                      int64_t(m.left) + m.right <= r.width && int64_t(m.top) + m.bottom <= r.height;
        // The margins have to fit the source as well: left 6 and right 6 need a state at least 12
        // pixels wide.
        if (!inside)
            Fail(text::Format("state \"%s\" of piece \"%s\" lies outside its picture",
                              {s.name, p.name}));
        p.states.push_back(std::move(s));
    }
    return p;
}

Skin ReadPayload(std::span<const uint8_t> payload) {
    Reader in(payload);
    Skin skin;
    // The number given to Count is a lower bound for one record. A picture's fields take 7 bytes
    // with an empty name, and at least one pixel follows them.
    for (size_t n = in.Count(8, "the picture count"); n > 0; --n)
        skin.pictures.push_back(ReadPicture(in));
    // 11 bytes is a font with both texts empty: 2 + 2 for their lengths, 4 for the height, 2 for
    // the weight and 1 for the charset.
    for (size_t n = in.Count(11, "the font count"); n > 0; --n) {
        Font f;
        f.name = in.Text("a font's name");
        f.face = in.Text("a font's face");
        f.height = in.I32("a font's height");
        f.weight = in.U16("a font's weight");
        f.charset = in.U8("a font's charset");
        // The height may have either sign but not be zero; the weight needs no lower test because
        // it is read unsigned.
        if (f.face.empty() || f.height == 0 || f.height < -500 || f.height > 500 || f.weight > 1000)
            Fail(text::Format("font \"%s\" is not a usable font", {f.name}));
        skin.fonts.push_back(std::move(f));
    }
    for (size_t n = in.Count(5, "the colour count"); n > 0; --n) {
        NamedColour c;
        c.name = in.Text("a colour's name");
        c.value = in.Rgb("a colour");
        skin.colours.push_back(std::move(c));
    }
    for (size_t n = in.Count(6, "the metric count"); n > 0; --n) {
        Metric m;
        m.name = in.Text("a metric's name");
        m.value = in.I32("a metric");
        skin.metrics.push_back(std::move(m));
    }
    // 30 bytes is a piece with an empty name and no states: 2 for the name's length, 8 for the
    // indices, 3 for the colour, 16 for the margins and 1 for the state count. Pieces come last
    // because ReadPiece checks them against the finished pictures and fonts.
    for (size_t n = in.Count(30, "the piece count"); n > 0; --n)
        skin.pieces.push_back(ReadPiece(in, skin));
    if (!in.AtEnd()) Fail("unexpected bytes follow the pieces");
    return skin;
}

std::vector<uint8_t> WritePayload(const Skin& skin) {
    Writer out;
    out.U(uint32_t(skin.pictures.size()), 4);
    for (const Picture& p : skin.pictures) {
        // The reader works out the number of pixel bytes from the sides alone, so a buffer of
        // another size would shift everything after the picture.
        if (p.width < 1 || p.height < 1 || p.width > kMaxPictureSide ||
            p.height > kMaxPictureSide || p.bgra.size() != size_t(p.width) * size_t(p.height) * 4)
            throw ESkinError(text::Format("Picture \"%s\" has a wrong size.", {p.name}));
        // One pixel with an alpha below 255 keeps the whole picture at 32 bits. Otherwise the
        // alpha bytes are left out, and ReadPicture puts them back as 255.
        bool opaque = true;
        for (size_t i = 3; i < p.bgra.size(); i += 4) opaque = opaque && p.bgra[i] == 255;
        out.Text(p.name);
        out.U(uint32_t(p.width), 2);
        out.U(uint32_t(p.height), 2);
        out.U(opaque ? 24 : 32, 1);
        for (size_t i = 0; i < p.bgra.size(); i += 4)
            out.out.insert(out.out.end(), p.bgra.begin() + long(i),
                           p.bgra.begin() + long(i + (opaque ? 3 : 4)));
    }
    out.U(uint32_t(skin.fonts.size()), 4);
    for (const Font& f : skin.fonts) {
        out.Text(f.name);
        out.Text(f.face);
        out.I32(f.height);
        out.U(uint32_t(f.weight), 2);
        out.U(uint32_t(f.charset), 1);
    }
    out.U(uint32_t(skin.colours.size()), 4);
    for (const NamedColour& c : skin.colours) {
        out.Text(c.name);
        out.Rgb(c.value);
    }
    out.U(uint32_t(skin.metrics.size()), 4);
    for (const Metric& m : skin.metrics) {
        out.Text(m.name);
        out.I32(m.value);
    }
    out.U(uint32_t(skin.pieces.size()), 4);
    for (const Piece& p : skin.pieces) {
        out.Text(p.name);
        out.I32(p.picture);
        out.I32(p.font);
        out.Rgb(p.text);
        for (int v : {p.margins.left, p.margins.top, p.margins.right, p.margins.bottom}) out.I32(v);
        // The state count is stored in one byte, where 256 would become 0.
        if (p.states.size() > 255)
            throw ESkinError(text::Format("Piece \"%s\" has too many states.", {p.name}));
        out.U(uint32_t(p.states.size()), 1);
        for (const State& s : p.states) {
            out.Text(s.name);
            for (int v : {s.source.x, s.source.y, s.source.width, s.source.height}) out.I32(v);
        }
    }
    // A member of a local object is not moved by a plain return, so std::move saves a copy of the
    // whole payload.
    return std::move(out.out);
}

}  // namespace

Skin ReadSkin(std::span<const uint8_t> file) {
    if (file.empty()) Fail("the skin is empty");
    Reader in(file);
    auto magic = in.Bytes(4, "the header");
    // Only the four bytes of `magic` are compared, which leaves out the literal's closing zero.
    if (!std::equal(magic.begin(), magic.end(), "VSKN")) Fail("it is not a skin file");
    uint16_t version = in.U16("the header");
    in.U16("the header");
    if (version != kFileVersion) Fail("its version is not supported");
    uint32_t payload_size = in.U32("the header");
    uint32_t compressed_size = in.U32("the header");
    // zlib packs at most about 1032 bytes into one, so a larger stated
    // payload is a damaged header, found before any memory is taken for it.
    if (payload_size > kMaxPayload || payload_size > uint64_t(compressed_size) * 1032 + 64)
        Fail("its payload is too large");
    auto compressed = in.Bytes(compressed_size, "the compressed payload");
    if (!in.AtEnd()) Fail("unexpected bytes follow the compressed payload");

    // One byte more than stated tells a longer payload from a damaged one.
    std::vector<uint8_t> payload(size_t(payload_size) + 1);
    // zlib uses both sizes in two directions: on the call they give the room and the bytes
    // offered, afterwards the bytes written and the bytes consumed.
    uLongf out_size = uLongf(payload.size());
    uLong in_size = compressed_size;
    int rc = uncompress2(payload.data(), &out_size, compressed.data(), &in_size);
    if (rc == Z_BUF_ERROR && out_size == payload.size())
        Fail("its payload is longer than the header says");
    if (rc != Z_OK) Fail("its compressed payload cannot be read");
    // A payload just one byte too long fits the spare byte and ends with Z_OK, so it is caught
    // here: stated 100, room 101, written 101.
    if (out_size > payload_size) Fail("its payload is longer than the header says");
    if (out_size < payload_size) Fail("its payload is shorter than the header says");
    // zlib stops where its stream ends, so leftover input shows only as fewer bytes consumed than
    // offered.
    if (in_size != compressed_size) Fail("bytes follow the end of its compressed stream");
    // Drops the spare byte, which ReadPayload would otherwise report as following the pieces.
    payload.resize(payload_size);
    return ReadPayload(payload);
}

std::vector<uint8_t> WriteSkin(const Skin& skin) {
    std::vector<uint8_t> payload = WritePayload(skin);
    // compressBound gives the worst case for this length. compress2 then lowers compressed_size to
    // the bytes really used, and only those go into the file.
    uLongf compressed_size = compressBound(uLong(payload.size()));
    std::vector<uint8_t> compressed(compressed_size);
    if (compress2(compressed.data(), &compressed_size, payload.data(), uLong(payload.size()),
                  Z_BEST_COMPRESSION) != Z_OK)
        throw ESkinError("The skin cannot be compressed.");
    Writer out;
    out.out = {'V', 'S', 'K', 'N'};
    out.U(kFileVersion, 2);
    out.U(0, 2);
    out.U(uint32_t(payload.size()), 4);
    out.U(uint32_t(compressed_size), 4);
    out.out.insert(out.out.end(), compressed.begin(), compressed.begin() + long(compressed_size));
    return std::move(out.out);
}

}  // namespace skin
