/*
 * Feeds one CodeFrames a run of pieces and checks which whole codes come out of it, so what a call
 * returns also depends on the text left over from the calls before.
 */
#include "platform/files/code_frames.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

TEST(CodeFrames, ACodeIsWholeWhateverPiecesItComesInAndNoiseIsNothing) {
    CodeFrames frames;
    EXPECT_THAT(frames.add("859"), IsEmpty());
    EXPECT_THAT(frames.add("40"), IsEmpty());
    EXPECT_THAT(frames.add("12\r"), ElementsAre("8594012"));
    EXPECT_THAT(frames.add("A1\r\nA2\n\r"), ElementsAre("A1", "A2")) << "either end, in any pair";
    EXPECT_THAT(frames.add(QString::fromLatin1("\x00\xff\x07\x1b\r", 5)), IsEmpty()) << "a disturbed line";
    // The literal is split because a hex escape swallows the hex digits after it: B would join
    // \x00, and 7 would join \xff.
    EXPECT_THAT(frames.add(QString::fromLatin1("\x00"
                                               "B\xff"
                                               "7\r",
                                               5)),
                ElementsAre("B7"));
    EXPECT_THAT(frames.add(QString(65, u'9') + "\rC3\r"), ElementsAre("C3")) << "no code is that long";
    // Without the clear, the unfinished D would make the next code D4.
    frames.add("D");
    frames.clear();
    EXPECT_THAT(frames.add("4\r"), ElementsAre("4")) << "what came before the port was opened anew";
}

} // namespace
} // namespace tavelorn
