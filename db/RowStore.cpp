/*
 * Keeps values in slots and the order of rows in a separate list of slot numbers. A new row takes
 * the next unused slot, has its values written there and then enters the order; removing a row
 * empties its slot and takes it out of the order. The slot count never goes down, which is what
 * keeps bookmarks unique.
 */
#include "db/RowStore.h"

#include <algorithm>

namespace db {

// Sets the null bit and returns the text for the caller to fill. With `null` false the old text is
// still in it, so the caller must overwrite it.
std::string& TRowStore::Mark(uint32_t slot, size_t column, bool null) {
    null_[Index(slot, column)] = null;
    std::string& text = Text(slot, column);
    if (null) std::string().swap(text);  // gives back what a long text took
    return text;
}

void TRowStore::Put(uint32_t slot, size_t column, FieldValue value) {
    std::string& text = Mark(slot, column, !value);
    if (value) text = std::move(*value);
}

namespace {

// Room for `more` elements, growing as push_back would (never by the exact
// amount, which would make every later row copy the whole vector).
template <typename Vector>
void MakeRoom(Vector& vector, size_t more) {
    const size_t needed = vector.size() + more;
    // With 300 elements in a capacity of 300, room for one more reserves 600, not 301.
    if (needed > vector.capacity()) vector.reserve(std::max(needed, 2 * vector.capacity()));
}

}  // namespace

void TRowStore::Reserve() {
    // With 256 rows to a chunk, one chunk and 256 slots used, 1 * 256 == 256 adds a second chunk.
    // Calling again before a slot is taken adds none.
    if (chunks_.size() * kChunkRows == slots_) {  // the next slot starts a chunk
        auto chunk = std::make_unique<std::string[]>(kChunkRows * columns_);
        MakeRoom(chunks_, 1);
        chunks_.push_back(std::move(chunk));
    }
    MakeRoom(null_, columns_);
    MakeRoom(order_, 1);
}

// The slot starts with every value null and belongs to no row until the caller puts it into
// `order_`, for which Reserve has also made room.
uint32_t TRowStore::NewSlot() {
    Reserve();
    for (size_t c = 0; c < columns_; ++c) null_.push_back(true);  // room made above
    return slots_++;
}

TRecord TRowStore::Record(size_t row) const {
    TRecord record{Id(row), TRowValues(columns_)};
    const Row values = At(row);
    for (size_t c = 0; c < columns_; ++c)
        if (TValueView value = values[c]) record.values[c] = std::string(*value);
    return record;
}

int TRowStore::Find(TBookmark id) const {
    // With first id 1 and 3 slots given out, ids 1 to 3 pass and 4 gives -1. The test also keeps
    // the subtraction below from wrapping.
    if (id < first_id_ || id >= NextId()) return -1;
    const auto slot = static_cast<uint32_t>(id - first_id_);
    // A linear search, since nothing maps a slot back to its row; the slot of a removed row is not
    // found.
    auto it = std::find(order_.begin(), order_.end(), slot);
    return it == order_.end() ? -1 : static_cast<int>(it - order_.begin());
}

size_t TRowStore::Append() {
    order_.push_back(NewSlot());
    return order_.size() - 1;
}

void TRowStore::Set(size_t row, size_t column, FieldValue value) {
    Put(order_[row], column, std::move(value));
}

void TRowStore::Assign(size_t row, size_t column, TValueView value) {
    std::string& text = Mark(order_[row], column, !value);
    if (value) text.assign(*value);
}

void TRowStore::PutRow(uint32_t slot, TRowValues values) {
    // Surplus values are ignored. Columns beyond a short `values` keep what the slot holds: null
    // in a new row, the old value in an Update.
    for (size_t c = 0; c < columns_ && c < values.size(); ++c) Put(slot, c, std::move(values[c]));
}

void TRowStore::Place(size_t row, uint32_t slot, TRowValues values) {
    PutRow(slot, std::move(values));
    order_.insert(order_.begin() + static_cast<std::ptrdiff_t>(row), slot);
}

TBookmark TRowStore::Insert(size_t row, TRowValues values) {
    const uint32_t slot = NewSlot();
    Place(row, slot, std::move(values));
    return first_id_ + slot;
}

void TRowStore::Update(size_t row, TRowValues values) {
    // The row keeps its place even if its sort key changed; moving it is left to Resort.
    PutRow(order_[row], std::move(values));
}

TRecord TRowStore::Remove(size_t row) {
    const uint32_t slot = order_[row];
    // The bookmark is read before Erase, after which `row` names the following row or none.
    TRecord record{Id(row), TRowValues(columns_)};
    for (size_t c = 0; c < columns_; ++c) {
        // Null columns are skipped, as the record's values already start as null.
        if (!null_[Index(slot, c)]) record.values[c] = std::move(Text(slot, c));
    }
    Erase(row);
    return record;
}

void TRowStore::Erase(size_t row) {
    const uint32_t slot = order_[row];
    for (size_t c = 0; c < columns_; ++c)
        Put(slot, c, std::nullopt);  // the emptied slot keeps no text
    order_.erase(order_.begin() + static_cast<std::ptrdiff_t>(row));
}

void TRowStore::Restore(size_t row, TBookmark id, TRowValues values) {
    // An id that passes gets its old slot back: with first id 1, erased row 3 returns to slot 2.
    // Otherwise the row gets a new bookmark, which is not reported to the caller.
    if (id < first_id_ || id >= NextId() || Find(id) >= 0) {
        Insert(row, std::move(values));
        return;
    }
    Place(row, static_cast<uint32_t>(id - first_id_), std::move(values));
}

}  // namespace db
