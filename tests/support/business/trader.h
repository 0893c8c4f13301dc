#pragma once

#include "support/bookkeeper.h"

#include <random>

namespace tavelorn {

/// Does business at random: with a few goods at two locations, in crowns and in euros, and now and then with
/// a date in the past. It mostly asks for what makes sense, but does not look whether the books will allow
/// it.
class Trader {
public:
    struct Step {
        QString name;
        int weight;
        /// False when the document that it picked does not lend itself to the step.
        bool (Trader::*attempt)();
    };

    /// Fills the code lists of a new firm.
    Trader(Bookkeeper& books, unsigned seed);

    const Step& chooseStep();
    /// False when no document was found to take it with.
    bool take(const Step& step);

private:
    using Open = std::function<Decimal(const Record& line)>;

    // Chance

    int upTo(int most) { return 1 + int(random_() % most); }
    bool oneIn(int many) { return upTo(many) == 1; }
    Decimal quantity(int most);
    /// All of it, or some.
    Decimal partOf(Decimal whole);
    Decimal price() { return Decimal::fromScaled(upTo(99'999), 2); }
    Decimal rate() { return 24 + Decimal::fromScaled(upTo(2'000), 3); }
    Decimal rateFor(const DocumentNumber& document);
    Date day() { return today_ - (oneIn(5) ? upTo(40) : 0); }
    Head head();
    std::vector<Line> goods(bool come, const QString& location);
    std::vector<Line> goodsAndWork(bool come);
    QStringList serialNumbers(bool come, const QString& location);
    /// Mostly a recent one; empty when there is none.
    DocumentNumber any(const QStringList& modules);
    /// Mostly a recent one of those whose lines a user could take the step with; empty when there is none.
    DocumentNumber anyOf(const QString& module,
                         const std::function<bool(const std::vector<Record>& lines)>& fits);
    /// Some of what is open of the document's lines.
    Parts parts(const DocumentNumber& document, const Open& open);
    std::optional<int> anyLine(const DocumentNumber& document);
    /// Whether these lines of a note, or with none given any, receive the product of a production order. The
    /// user takes such a product back on its order: taken back by its note, the order still permits it as
    /// costed while its material may be taken back too, and the two only agree again when the material
    /// comes once more.
    bool takesBackProduct(const DocumentNumber& document, const std::vector<int>& lines);

    // Steps

    bool receive();
    bool sell();
    bool order();
    bool reserve();
    bool permit();
    bool deliver();
    bool correctDelivery();
    bool invoiceBeforeDelivery();
    bool invoiceAfterDelivery();
    bool invoice(const Open& open);
    bool credit();
    bool transfer();
    /// A product assembled from goods at a location, or now and then taken apart into them.
    bool assemble();
    /// A production order of the product, by hand or for a new received order of it.
    bool produce();
    /// Some of a production order's components permitted for issue, which its unit issues at once.
    bool release();
    /// Whether the product of a production order can be received: the components that are not issued yet
    /// can be from the stock at their locations, and none waits for a note.
    bool canFinish(const std::vector<Record>& lines);
    /// Such a product received, its components issued first as the user would.
    bool finish();
    bool cancelProduction();
    bool pay();
    bool payAtTheTill();
    bool editLine();
    bool addLines();
    bool editPayment();
    bool redate();
    bool cancelLine();
    bool cancelDocument();
    bool cancelPayment();

    Bookkeeper& books_;
    std::mt19937 random_;
    Date today_{2026, 2, 15};
    int lastSerialNumber_ = 0;
};

} // namespace tavelorn
