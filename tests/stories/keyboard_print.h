#pragma once

#include "support/pdf_text.h"
#include "support/user.h"

#include <gtest/gtest.h>

namespace tavelorn {

/// The print manager in front, worked by keyboard as a user does: Tab to the output, the arrow to a PDF file,
/// its "Tisk" and the file chosen. The text of that file.
inline QString printToPdfByKeyboard(User& user, const QString& file) {
    EXPECT_EQ(user.title(), "Správce tisku");
    for (int step = 0; step < 40 && user.focus() != "vystup"; ++step)
        user.press("TAB");
    user.press("RIGHT");
    EXPECT_EQ(user.text("sbtyp"), "PDF");
    user.pressAccessKey("Tisk");
    user.picksFile(file);
    return pdfText(file);
}

} // namespace tavelorn
