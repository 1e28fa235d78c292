/*
 * Tests trecording as a list of text lines: Text joins items with CRLF, Hint puts "Record:\r\n"
 * before that text, and an empty item is refused. RemoveLastItem drops the last line together with
 * its break and fails when none is left, and DeleteAllItems empties the list but leaves the
 * recording switch unchanged.
 */
#include "core/window/trecording.h"

#include <gtest/gtest.h>

namespace quantora {
namespace {

TEST(RecordingTest, ItemsAreLinesAndRemovingTakesTheLastWithItsBreak) {
    trecording record;
    EXPECT_EQ(record.Hint(), "Record:\r\n");
    EXPECT_FALSE(record.RecordingOn());

    // An empty item is refused and leaves the record empty.
    EXPECT_FALSE(record.AddItem(""));
    EXPECT_TRUE(record.Empty());
    for (const char* item : {"1 foot = 12 inch", "2 foot = 24 inch", "3 foot = 36 inch"}) {
        EXPECT_TRUE(record.AddItem(item));
    }
    EXPECT_EQ(record.Text(), "1 foot = 12 inch\r\n2 foot = 24 inch\r\n3 foot = 36 inch");
    EXPECT_EQ(record.Hint(), "Record:\r\n" + record.Text());

    EXPECT_TRUE(record.RemoveLastItem());
    EXPECT_TRUE(record.RemoveLastItem());
    EXPECT_EQ(record.Text(), "1 foot = 12 inch");
    EXPECT_TRUE(record.RemoveLastItem());
    EXPECT_TRUE(record.Empty());
    // With no items left, removing reports false, and the hint goes back to its bare heading.
    EXPECT_FALSE(record.RemoveLastItem());
    EXPECT_EQ(record.Hint(), "Record:\r\n");
}

TEST(RecordingTest, DeleteAllEmptiesAndLeavesRecordingAsItWas) {
    trecording record;
    record.SetRecordingOn(true);
    record.AddItem("5 foot = 1.524 meter");
    record.AddItem("6 foot = 1.8288 meter");
    record.DeleteAllItems();
    EXPECT_TRUE(record.Empty());
    EXPECT_TRUE(record.RecordingOn());
    EXPECT_TRUE(record.AddItem("7 foot = 2.1336 meter"));
    EXPECT_EQ(record.Text(), "7 foot = 2.1336 meter");
}

} // namespace
} // namespace quantora
