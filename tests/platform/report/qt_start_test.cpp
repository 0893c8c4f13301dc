#include "platform/report/pages.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace tavelorn::report {
namespace {

// A program may print before it opens any window, and its windows must open all the same.
TEST(QtStart, AWindowOpensAfterAPrintThatCameFirst) {
    needPainting();
    QWidget window;
    window.show();
    EXPECT_TRUE(window.isVisible());
}

} // namespace
} // namespace tavelorn::report
