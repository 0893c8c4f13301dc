#pragma once

#include "documents/saving/save_document.h"

namespace tavelorn {

/// An item of a new document: {"A1", 10, 100} is ten pieces at 100 without VAT. The card tells whether it is
/// goods or work, and its VAT code.
struct Line {
    QString kod;
    Decimal mnoz;
    Decimal price;
    QString lokace = "01";
    /// One piece of each.
    QStringList serialNumbers;
    /// The whole amount without VAT, where the price would not give it exactly.
    std::optional<Decimal> net;
    /// Left out, the stock side is the header's.
    std::optional<bool> receipt;
    /// Anything else, set last.
    Changes fields;
    /// The one serial number stands for the line's whole quantity, as a batch of a card with NUNISC does.
    bool serialForWhole = false;
};

struct Head {
    QString partner = "ALFA";
    QString currency; ///< empty for the home currency, or for that of the source document
    Decimal rate;     ///< 0 for the middle rate of the day
    /// For a module that takes both stock sides.
    bool receipt = false;
    Changes fields;
};

/// A quantity of one of a source document's lines(). Where none are given, all that is open is meant.
struct Part {
    int line = 0;
    Decimal mnoz;
    QStringList serialNumbers;
    /// For an invoice, when it is not the source's.
    std::optional<Decimal> price;
};
using Parts = std::vector<Part>;

struct Payment {
    /// In the payment's currency, with the sign of the document paid. Left out, it is the open rest.
    std::optional<Decimal> amount;
    Decimal rate;     ///< 0 for the middle rate of the day
    QString currency; ///< empty for that of the document paid
    QString module = "BA";
    /// Written on the other side with the other sign, as a refund usually is.
    bool turned = false;
};

/// Does business in a firm as the windows would, through the real routines. The rules must be registered and
/// a user logged in. It works in one unit of every module, and gives the firm a partner ALFA.
///
///     Bookkeeper books(firm.database());
///     books.addItem("A1");
///     books.write("FP", {{"A1", 10, 100}});
///     const DocumentNumber order = books.write("OP", {{"A1", 4, 200}});
///     books.permit(order);
///     books.deliver(order);
///     books.pay(books.invoice(order));
///
/// A row that is refused is told to the prompter, as it is to a user, and stands in lastSave().
class Bookkeeper {
public:
    explicit Bookkeeper(Database& firm, QString unitNumber = "01");

    /// For the stock, its delivery notes and the ledger, the unit that the invoices work with.
    Unit unit(const QString& module) const;
    Unit unitOf(const DocumentNumber& document) const { return {firm_, document.module(), document.unit()}; }

    // Code lists

    /// Goods of the group ZBOZI at 21 %.
    void addItem(const QString& kod, const Changes& fields = {});
    /// Work of the group SLUZBY at 21 %.
    void addWork(const QString& kod, const Changes& fields = {});
    /// A sale price of the first price level in the stock set's price list, from a day on; and the FV unit
    /// sells to the accounting group TUZ, as a priced invoice needs.
    void addSalePrice(const QString& kod, Decimal price, Date from = Date(2026, 1, 1));
    void addPartner(const QString& kod, const Changes& fields = {});
    void addLocation(const QString& lokace, const Changes& fields = {});
    void addRate(const QString& currency, Date date, Decimal rate);
    /// changeUnit("FV", {{syjedn::dlvyd, true}}) makes issued invoices deliver at once.
    void changeUnit(const QString& module, const Changes& fields);
    /// Another unit of the module, made as a copy of the current one under its own number and name.
    void addUnit(const QString& module, const QString& number, const QString& name);

    /// Sets the working date, which all that follows is dated with.
    Bookkeeper& on(Date date);
    /// For all saves that follow.
    SaveOptions options;

    // New documents

    /// An order (OP, OV), a direct invoice (FV, FP, PP), an internal document (ID) or a production (VY).
    DocumentNumber write(const QString& module, const std::vector<Line>& lines, const Head& head = {});
    DocumentNumber transfer(const QString& from, const QString& to, std::vector<Line> lines);
    DocumentNumber assemble(Line product, std::vector<Line> components);
    DocumentNumber dismantle(Line product, std::vector<Line> components);
    /// A production order of VY, its product received where the components are issued. For an item of a
    /// received order, with the order item's key as `doklno`.
    DocumentNumber produce(Line product, std::vector<Line> components, const QString& doklno = {});
    /// Invoices an order, before or after its delivery.
    DocumentNumber invoice(const DocumentNumber& order, Parts parts = {}, Head head = {});
    /// A credit note at the invoice's prices and rate. Its goods move as those of a direct invoice do.
    DocumentNumber credit(const DocumentNumber& invoice, Parts parts = {});
    /// A delivery note for an order, an invoice, or the issues of a transfer or an assembly; without parts,
    /// for what is permitted. Empty when there is nothing to deliver.
    DocumentNumber deliver(const DocumentNumber& source, Parts parts = {});
    /// A delivery note that takes parts of another one back.
    DocumentNumber correct(const DocumentNumber& note, const Parts& parts);
    /// A delivery note for what a transfer has on its way.
    DocumentNumber receive(const DocumentNumber& transfer);
    /// One delivery note for lines of several documents, headed as the first source; each part names its
    /// source.
    DocumentNumber deliver(const std::vector<std::pair<DocumentNumber, Part>>& parts);

    // Changes. Each answers whether all was saved.

    bool add(const DocumentNumber& document, const std::vector<Line>& lines);
    /// Gives a line of any document with stock items another quantity, and another price.
    bool edit(const DocumentNumber& document, int line, Decimal mnoz, std::optional<Decimal> price = {});
    /// Lets `change` edit the lines with these numbers, or with none given all, and saves them.
    bool change(const DocumentNumber& document, const std::vector<int>& lines,
                const std::function<void(Record& row, int line)>& change);
    /// Marks the line cancelled and saves it as the document's save does, past the item window's refusals (it
    /// cancels a stored issue's item, which the window refuses). Its delivery rows, and so the stock they
    /// moved, go with it only under the right DELDODL; otherwise the stock stays as it was.
    bool cancel(const DocumentNumber& document, int line);
    /// All its lines, as above; the header stays.
    bool cancel(const DocumentNumber& document);
    /// Reserves what is only ordered.
    bool reserve(const DocumentNumber& order, const Parts& parts = {});
    /// Permits that much more, whatever is in stock.
    bool permit(const DocumentNumber& order, const Parts& parts = {});
    /// Moves the tax date of a document, and its ledger lines with it.
    void redate(const DocumentNumber& document, Date date);

    const SaveResult& lastSave() const { return lastSave_; }

    // Money. The bank or cash document is always posted in full.

    DocumentNumber pay(const DocumentNumber& document, const Payment& payment = {});
    /// `amount` is as the payment's header has it; a rate of 0 stays as it is.
    void editPayment(const DocumentNumber& payment, Decimal amount, Decimal rate = 0);
    /// Leaves its header with no amount.
    void cancelPayment(const DocumentNumber& payment);
    /// Writes the fields into the document's header, as another user's save would have left them.
    void changeHeader(const DocumentNumber& document, const Changes& fields);

    // Reading

    Record header(const DocumentNumber& document) const;
    /// Its live items in the order of their keys; of a transfer only the issuing rows.
    std::vector<Record> lines(const DocumentNumber& document) const;
    /// The request that a line is, or that it invoices or delivers.
    Record request(const DocumentNumber& document, int line = 0) const;
    /// What is still to be paid, in the document's currency.
    Decimal openRest(const DocumentNumber& document) const;
    /// Debit less credit of the accounts that begin so; balance("") is that of the whole ledger.
    Decimal balance(const QString& account) const;
    /// A document's live ledger lines, sorted: "A Cr 321 1210.00 {FP0100000001}".
    QStringList postings(const DocumentNumber& document) const;
    /// The row of SKSTLO.
    Record state(const QString& kod, const QString& lokace = "01") const;
    Decimal stock(const QString& kod, const QString& lokace = "01") const;
    /// What is left of each open layer, oldest first: "7 / 933.33", or "1 / 100.00 #S1" with a serial number.
    QStringList layers(const QString& kod, const QString& lokace = "01") const;
    /// What all layers are worth.
    Decimal stockValue() const;

private:
    class Draft;

    Record newHeader(const Unit& unit, const Head& head) const;
    DocumentNumber storeHeader(const Unit& unit, const Record& header);
    DocumentNumber writeAssembly(Line product, std::vector<Line> components, bool dismantles);
    DocumentNumber writeProduct(const QString& module, Line product, std::vector<Line> components,
                                bool dismantles, Changes fields);
    DocumentNumber writeNote(const DocumentNumber& source,
                             const std::vector<std::pair<Record, Part>>& requests);
    void postPayment(const DocumentNumber& payment);

    Database& firm_;
    QString unitNumber_;
    SaveResult lastSave_;
};

} // namespace tavelorn
