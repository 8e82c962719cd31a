// The compact row store under a dataset: values, nulls and bookmarks stay
// with their rows through appends across chunks, inserts, sorts, re-sorts
// and removals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/RowStore.h"

using namespace db;

namespace {

// Ordered by the first column, null first.
bool ByFirst(TRowStore::Row a, TRowStore::Row b) {
    return a[0] < b[0];
}

std::string Shown(const TRowStore& store) {
    std::string out;
    for (size_t r = 0; r < store.Size(); ++r) {
        if (r) out += '|';
        for (size_t c = 0; c < store.Columns(); ++c) {
            if (c) out += ':';
            const TValueView value = store.At(r)[c];
            out += value ? std::string(*value) : "null";
        }
    }
    return out;
}

TEST(RowStore, BookmarksStayWithTheirRowsAcrossChunks) {
    TRowStore store(2);
    store.SetFirstId(100);
    const int rows = 600;  // more than two chunks
    std::vector<TBookmark> ids;
    for (int i = 0; i < rows; ++i) {
        const size_t row = store.Append();
        store.Set(row, 0, std::to_string(rows - i));
        store.Set(row, 1, std::string(40, char('a' + i % 26)));  // longer than a short text
        ids.push_back(store.Id(row));
    }
    EXPECT_EQ(ids.front(), 100u);
    EXPECT_EQ(store.NextId(), 100u + rows);

    store.Sort([](TRowStore::Row a, TRowStore::Row b) {
        return std::stoi(std::string(*a[0])) < std::stoi(std::string(*b[0]));
    });
    for (int i = 0; i < rows; ++i) {
        SCOPED_TRACE(i);
        const int row = store.Find(ids[static_cast<size_t>(i)]);
        ASSERT_EQ(row, rows - 1 - i);
        EXPECT_EQ(*store.At(static_cast<size_t>(row))[0], std::to_string(rows - i));
        EXPECT_EQ(*store.At(static_cast<size_t>(row))[1], std::string(40, char('a' + i % 26)));
    }

    const TRecord gone = store.Remove(0);
    EXPECT_EQ(gone.id, ids.back());
    EXPECT_EQ(gone.values, (TRowValues{"1", std::string(40, char('a' + (rows - 1) % 26))}));
    EXPECT_EQ(store.Find(gone.id), -1) << "a removed row's bookmark names no row";
    EXPECT_EQ(store.Find(99), -1);
    EXPECT_EQ(store.Find(store.NextId()), -1);
    const TBookmark inserted = store.Insert(0, {"0", std::nullopt});
    EXPECT_EQ(inserted, 100u + rows) << "a new row never takes an old bookmark";
    EXPECT_EQ(store.Find(inserted), 0);

    // A row taken out comes back with its bookmark (a refused delete).
    store.Restore(1, gone.id, gone.values);
    EXPECT_EQ(store.Find(gone.id), 1);
    EXPECT_EQ(store.Record(1).values, gone.values);
    store.Restore(0, 5, {"x", "y"});  // a bookmark this store never gave
    EXPECT_EQ(store.Id(0), 100u + rows + 1);
    EXPECT_EQ(store.Size(), size_t(rows + 2));
}

TEST(RowStore, NullEmptyTextAndUpdatesInPlace) {
    TRowStore store(2);
    for (const char* key : {"b", "d"}) {
        const size_t row = store.Append();
        store.Set(row, 0, std::string(key));
    }
    EXPECT_EQ(Shown(store), "b:null|d:null");

    // An insert where the order puts it, then an update that moves it.
    const TRowValues c{"c", ""};
    const size_t at = store.UpperBound(c, ByFirst);
    EXPECT_EQ(at, 1u);
    const TBookmark id = store.Insert(at, c);
    EXPECT_EQ(Shown(store), "b:null|c:|d:null") << "empty text is kept apart from null";
    store.Update(1, {"e", std::string(30, 'x')});
    EXPECT_EQ(store.Resort(1, ByFirst), 2u);
    EXPECT_EQ(store.Find(id), 2);
    EXPECT_EQ(store.Record(2).values, (TRowValues{"e", std::string(30, 'x')}));

    store.Update(0, {std::nullopt, "x"});
    EXPECT_EQ(store.Resort(0, ByFirst), 0u) << "null sorts first";
    EXPECT_EQ(Shown(store), "null:x|d:null|e:" + std::string(30, 'x'));
}

}  // namespace
