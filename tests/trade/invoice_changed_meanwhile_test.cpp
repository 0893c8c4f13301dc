// An invoice or a direct sale shown read-only while another user changes it: the edit button reads it again,
// so that the user edits what is stored and not what the window showed.

#include "stocked_firm_fixture.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

struct InvoiceChangedMeanwhile : StockedFirmFixture {};

/// One piece at 200 Kč, raised meanwhile to three: 3 × 200 × 1,21 = 726,00.
TEST_F(InvoiceChangedMeanwhile, TheEditButtonShowsWhatAnotherUserStoredMeanwhile) {
    for (const QString module : {"FV", "FP", "PP"}) {
        SCOPED_TRACE(module.toStdString());
        const DocumentNumber document = books.write(module, {{"A1", 1, 200}});
        user.start([document] { openDocument(document); });
        EXPECT_THAT(user.column("polozky", "Množství"), testing::ElementsAre("1,000"));
        ASSERT_TRUE(books.edit(document, 0, 3));

        user.click("Opravit");
        EXPECT_THAT(user.column("polozky", "Množství"), testing::ElementsAre("3,000"));
        EXPECT_EQ(user.text("doklcena"), "726,00");
        user.closeWindow();
        if (user.isAsked("Změny nejsou uloženy"))
            user.click("OK");
    }
}

TEST_F(InvoiceChangedMeanwhile, LinesCancelledMeanwhileAreNotEditedAgain) {
    for (const QString module : {"FV", "FP", "PP"}) {
        SCOPED_TRACE(module.toStdString());
        const DocumentNumber document = books.write(module, {{"A1", 1, 200}, {"A1", 2, 100}});
        user.start([document] { openDocument(document); });
        ASSERT_EQ(user.rows("polozky").size(), 2u);
        ASSERT_TRUE(books.cancel(document, 0));

        user.click("Opravit");
        EXPECT_THAT(user.column("polozky", "Množství"), testing::ElementsAre("2,000"));
        EXPECT_EQ(user.text("doklcena"), "242,00") << "2 × 100 × 1,21";
        user.closeWindow();
        if (user.isAsked("Změny nejsou uloženy"))
            user.click("OK");

        user.start([document] { openDocument(document, {}, true); });
        EXPECT_THAT(user.column("polozky", "Množství"), testing::ElementsAre("2,000"))
            << "read-only, the cancelled line is not listed either";
        user.closeWindow();
    }
}

} // namespace
} // namespace tavelorn
