/*
 * Computes VAT from the rows of a VAT code, over which an amount is first spread by percentage.
 * Net and gross amounts both run through vatOf, which reads the rows, gets the shares from URCIZKL
 * and sums their tax. ZSDPH takes the same steps but keeps the rows apart as parts. Fewer shares
 * than rows is how both recognise a split that went over the whole. The remaining functions choose
 * or check the codes of an item.
 */
#include "pricing/amounts/vat.h"

#include "core/access/rights.h"
#include "core/messages.h"
#include "handles/skcisl.h"
#include "handles/ucdphk.h"
#include "platform/formula/variables.h"
#include "pricing/amounts/rounding.h"

namespace tavelorn {
namespace {

constexpr int documentNumberWidth = 12;

enum class Amount { Net, Gross };
// The numbers go to Chyba as they are, so they must keep matching the messages of XXMAIN.
enum class Fault { UnknownCode = 1, SharesExceedWhole = 2 };

void report(Fault fault, const QString& code) {
    Scope lent{{"koddph", code}};
    Chyba("XXMAIN", static_cast<int>(fault), {.afterTransaction = true});
}

std::vector<Record> rowsOf(const Unit& unit, const QString& code) {
    return unit.open(ucdphk::table, "dphkod").startingWith(code).records();
}

/// The shares of an amount that fall to the rows of a code; the last of several rows takes the rest. They end
/// before the row with which they would exceed the amount.
std::vector<Decimal> URCIZKL(Decimal amount, const std::vector<Record>& rows) {
    std::vector<Decimal> shares;
    Decimal rest = amount.rounded(2);
    for (const Record& row : rows) {
        // Giving the last row the remainder keeps the sum exact: 10 split by 33.33, 33.33 and a
        // third row gives 3.33, 3.33 and 3.34. A code with a single row still applies its
        // percentage.
        const bool takesRest = rows.size() > 1 && &row == &rows.back();
        const Decimal share = takesRest ? rest : (amount * row[ucdphk::cproc] / 100).rounded(2);
        rest -= share;
        // The remainder has crossed zero, in the direction that the amount's sign decides. For 100
        // with rows of 60, 50 and a last one, just the share of 60 is returned.
        if (amount < 0 ? rest > 0 : rest < 0)
            break;
        shares.push_back(share);
    }
    return shares;
}

Decimal vatOfShare(Decimal share, Amount kind, const Record& row, const VatRounding& rounding = {}) {
    const Decimal rate = row[ucdphk::proc];
    if (rate <= 0)
        return 0;
    // From a gross share the tax is taken out: 121 at 21 % gives 121 * 21 / 121 = 21, the same as
    // a net share of 100.
    return ZAOKR(share * rate / (kind == Amount::Gross ? 100 + rate : 100),
                 rounding.places.value_or(row[ucdphk::plm]),
                 rounding.mode.isEmpty() ? row[ucdphk::zpzao] : rounding.mode);
}

Vat vatOf(const Unit& unit, Decimal amount, Amount kind, const QString& code, const VatRounding& rounding) {
    // A blank code succeeds with no VAT, without a lookup or a message.
    if (code.trimmed().isEmpty())
        return {};
    const std::vector<Record> rows = rowsOf(unit, code);
    const std::vector<Decimal> shares = URCIZKL(amount, rows);

    Vat vat{.ok = !rows.empty() && shares.size() == rows.size()};
    for (size_t i = 0; i < shares.size(); ++i)
        vat.amount += vatOfShare(shares[i], kind, rows[i], rounding);
    // After a failure the amount still holds the VAT of the shares that were found, so a caller
    // that wants none must test ok, as VRATDPH does.
    if (!vat.ok)
        report(rows.empty() ? Fault::UnknownCode : Fault::SharesExceedWhole, code);
    return vat;
}

} // namespace

Vat ZNDPH(const Unit& unit, Decimal net, const QString& code, const VatRounding& rounding) {
    return vatOf(unit, net, Amount::Net, code, rounding);
}

Vat ZJDPH(const Unit& unit, Decimal gross, const QString& code, const VatRounding& rounding) {
    return vatOf(unit, gross, Amount::Gross, code, rounding);
}

Decimal VRATDPH(const Unit& unit, Decimal amount, const QString& code, bool gross) {
    const Vat vat = gross ? ZJDPH(unit, amount, code) : ZNDPH(unit, amount, code);
    return vat.ok ? vat.amount : 0;
}

VatSplit ZSDPH(const Unit& unit, TaxedAmount home, TaxedAmount document, const QString& code,
               bool showMessages) {
    const std::vector<Record> rows = rowsOf(unit, code);
    const std::vector<Decimal> homeShares = URCIZKL(home.net, rows);
    std::vector<Decimal> documentShares = URCIZKL(document.net, rows);
    // The document amounts may stop at another row than the home ones, which alone decide ok;
    // padding with zeros keeps the index below in range.
    documentShares.resize(rows.size());

    VatSplit split{.ok = !rows.empty() && homeShares.size() == rows.size()};
    for (size_t i = 0; i < homeShares.size(); ++i) {
        const Record& row = rows[i];
        // A first row that takes the whole amount goes by the code asked for, other rows by their
        // own CDPHKOD.
        const bool takesAll = i == 0 && homeShares[i] == home.net.rounded(2);
        split.parts.push_back(
            {.code = takesAll ? code : row[ucdphk::cdphkod],
             .account = row[ucdphk::ucetno],
             .description = row[ucdphk::popis],
             .rate = row[ucdphk::proc],
             .home = {homeShares[i], vatOfShare(homeShares[i], Amount::Net, row)},
             .document = {documentShares[i], vatOfShare(documentShares[i], Amount::Net, row)}});
    }
    if (!split.ok) {
        // Names the first row that got no share; its index exists because there are fewer shares
        // than rows here.
        split.parts.push_back({.code = rows.empty() ? code : rows[homeShares.size()][ucdphk::cdphkod]});
        if (showMessages)
            report(rows.empty() ? Fault::UnknownCode : Fault::SharesExceedWhole, code);
    }
    if (split.parts.size() == 1 && !home.vat.isZero()) {
        split.parts.front().home.vat = home.vat;
        split.parts.front().document.vat = document.vat;
    }
    return split;
}

QString URCIDPH(const Unit& unit, const QString& documentCode, bool receipt, const Record& card) {
    if (!documentCode.isEmpty())
        return documentCode;
    const Field<QString> ofCard = receipt ? skcisl::dphnak : skcisl::dphprod;
    if (card.has(ofCard) && !card[ofCard].isEmpty())
        return card[ofCard];
    const QString setting =
        (receipt ? IsprisText("DPHNAK", placeOf(unit)) : IsprisText("DPHPROD", placeOf(unit))).trimmed();
    return setting.isEmpty() ? unit.open(ucdphk::table, "dphkod")[ucdphk::dphkod] : setting;
}

QString OVEREUDPH(const Unit& unit, const QString& code, const QString& saldo) {
    if (code.isEmpty() || saldo.trimmed().size() >= documentNumberWidth)
        return saldo;
    Cursor codes = unit.open(ucdphk::table, "dphkod");
    codes.seek(code);
    // The first code is padded to its field's width so that the second starts at a fixed column.
    const QString pair = codes.record().padded(ucdphk::dphkmd) + codes[ucdphk::dphkdal];
    return pair.trimmed().isEmpty() ? QString() : pair;
}

bool isVatCode(const Unit& unit, const QString& code) {
    return unit.open(ucdphk::table, "dphkod").seek(code);
}

} // namespace tavelorn
