/*
 * Builds a table with one row for each batch number and due date out of the production orders in
 * the selected work area, for a report to print. For each order, Overview::add reads what the
 * customer ordered, then what was made, and either adds the quantities to an existing row or
 * starts a new one. The full variant also reads the product specification and falls back on the
 * texts of the received order. Rows are collected in memory and reach the result table at the end,
 * which then becomes the selected area. The INIT routines put an empty table under the same alias,
 * and the DEL routines remove it.
 */
#include "cards/overview/card_overview.h"

#include "cards/records/operation_records.h"
#include "core/context/session.h"
#include "core/context/unit.h"
#include "handles/skcisl.h"
#include "handles/skkomp.h"
#include "handles/skpzhb.h"
#include "handles/state_history.h"
#include "handles/sydesc.h"
#include "handles/sypohb.h"
#include "handles/vypreb.h"
#include "output/generator/report_data.h"
#include "platform/forms/prompter.h"
#include "platform/formula/mask.h"
#include "platform/formula/registry.h"
#include "platform/formula/variables.h"
#include "platform/tables/database.h"
#include "platform/tables/work_areas.h"
#include "workflow/states/state_tables.h"

#include <map>

namespace tavelorn {
namespace {

namespace out {
// Handles for writing the result by column name. A handle may be used only on a variant whose list
// below has its column: MNPLAST, MNOVER and MNREZIE are in the short one alone, CIP, MP and the
// BAR columns in the full one alone.
constexpr Field<QString> vcislo{"VCISLO"}, popis{"POPIS"}, datifikace{"DATIFIKACE"}, kodvyr{"KODVYR"},
    prodejce{"PRODEJCE"}, cip{"CIP"}, mp{"MP"};
constexpr Field<Date> vystdat{"VYSTDAT"}, termin{"TERMIN"}, smltermin{"SMLTERMIN"}, priprexp{"PRIPREXP"},
    datak{"DATAK"};
constexpr Field<Decimal> pevtermin{"PEVTERMIN"}, naklad{"NAKLAD"}, expedovano{"EXPEDOVANO"}, jakost1{"JAKOST1"},
    jakost2{"JAKOST2"}, jakosto{"JAKOSTO"}, cenakart{"CENAKART"}, cenadat{"CENADAT"}, barlic{"BARLIC"},
    barrub{"BARRUB"}, barmetal{"BARMETAL"}, barjine{"BARJINE"}, tlkarty{"TLKARTY"}, mnplast{"MNPLAST"},
    mnover{"MNOVER"}, mnrezie{"MNREZIE"};
} // namespace out

// Columns of the full overview. The widths matter to the code that fills them: add cuts the group
// texts to 200 characters and sharedRow cuts DATIFIKACE to 100.
const std::vector<std::pair<QString, QString>> resultFields{
    {"VCISLO", "C 32"},     {"POPIS", "C 200"},      {"VYSTDAT", "D"},        {"TERMIN", "D"},
    {"SMLTERMIN", "D"},     {"PRIPREXP", "D"},       {"PEVTERMIN", "N 1"},    {"DATAK", "D"},
    {"DATMONT", "D"},       {"NAKLAD", "N 12,3"},    {"DATIFIKACE", "C 100"}, {"EXPEDOVANO", "N 12,3"},
    {"JAKOST1", "N 12,3"},  {"JAKOST2", "N 12,3"},   {"JAKOSTO", "N 12,3"},   {"CENAKART", "N 12,3"},
    {"CENADAT", "N 12,3"},  {"BARLIC", "N 2"},       {"BARRUB", "N 2"},       {"BARMETAL", "N 2"},
    {"BARJINE", "N 2"},     {"KODTYP", "C 200"},     {"KODMIST", "C 200"},    {"KODPOZN", "C 200"},
    {"CKTYP", "C 200"},     {"CKMIST", "C 200"},     {"CKPOZN", "C 200"},     {"PPTYP", "C 200"},
    {"PPPOZN", "C 200"},    {"TPTYP", "C 200"},      {"TPMIST", "C 200"},     {"TPPOZN", "C 200"},
    {"EMBTYP", "C 200"},    {"EMBPOZN", "C 200"},    {"CIP", "C 200"},        {"MP", "C 200"},
    {"KODVYR", "C 15"},     {"TLKARTY", "N 10"},     {"PRODEJCE", "C 20"},
};

// Columns of the short overview. Whatever sharedRow writes must stand in both lists.
const std::vector<std::pair<QString, QString>> shortFields{
    {"VCISLO", "C 32"},     {"POPIS", "C 200"},     {"VYSTDAT", "D"},        {"TERMIN", "D"},
    {"DATAK", "D"},         {"DATMONT", "D"},       {"NAKLAD", "N 12,3"},    {"DATIFIKACE", "C 100"},
    {"EXPEDOVANO", "N 12,3"}, {"JAKOST1", "N 12,3"}, {"JAKOST2", "N 12,3"},  {"JAKOSTO", "N 12,3"},
    {"CENAKART", "N 12,3"}, {"CENADAT", "N 12,3"},  {"KODVYR", "C 15"},      {"TLKARTY", "N 10"},
    {"PRODEJCE", "C 20"},   {"MNPLAST", "N 12,3"},  {"MNOVER", "N 12,3"},    {"MNREZIE", "N 12,3"},
};

/// The full overview with the product specification, or the short one with the plastic, overlay and overhead.
enum class Variant { Full, Short };

const QString& aliasOf(Variant variant) {
    return variant == Variant::Full ? cardOverviewAlias : shortCardOverviewAlias;
}

// The index sorts by batch number and then by date, since DTOS writes a date as year, month and
// day. It is the same pair by which add merges orders.
Cursor emptyOverview(Variant variant) {
    std::vector<FieldDefinition> fields;
    for (const auto& [name, type] : variant == Variant::Full ? resultFields : shortFields)
        fields.push_back(FieldDefinition::parse(name, type));
    return makeScratchTable(std::move(fields), {{.name = "VCISLO", .key = "VCISLO+DTOS(TERMIN)"}});
}

/// Type and code as the comparisons of the overview see them: "SK" and the code padded to its width.
QString typeAndCode(const Record& row, FieldHandle typ, FieldHandle kod) {
    return row.padded(typ) + row.padded(kod);
}

/// What the customer's order says of the card and its personalisation.
struct Ordered {
    // The run and the dispatched quantity are sums over the card rows, while the prices are those
    // of the last matching row.
    Decimal price, run, dispatched, personalisationPrice;
    QString code; ///< padded
    QStringList personalisation;
    // Tells made whether there is a card code to compare the product with.
    bool found = false;
};

/// The quantities that the production order made.
struct Made {
    // The product itself and the three kinds of over-production; sharedRow shows first and overI
    // together as the first quality.
    Decimal first, overI, overII, overO;
    Decimal plastic, overlay, overhead; ///< of the short overview
};

/// One group of the product specification: its codes, names and notes.
struct Group {
    QString codes, names, notes;
};

// The four quantities are sums over the components, while chip and stripe keep the last component
// met.
struct Specification {
    Decimal front, back, metallic, other;
    QString chip, stripe;
    Group coding, barCode, panel, thermal, embossing;
    QString embossingColours;
};

// Serves one run: construct it, call add for each order, then result once, which moves the table
// out. The cursors are shared by all the orders, so each lookup leaves them standing where it
// ended.
class Overview {
public:
    Overview(const Unit& unit, bool batch, Variant variant)
        : unit_(unit), batch_(batch), variant_(variant), items_(unit.open(skpzhb::table, "CISLOPZ")),
          components_(unit.open(skkomp::table, "CISLOPZ")), stock_(unit.open(skcisl::table, "KOD")),
          texts_(unit.open(sydesc::table, "DOKLAD")), headers_(unit.open(sypohb::table, "DOKLAD")),
          records_(openRecords(unit, "DOKLAD")) {}

    void add(const Record& order);
    Cursor result();

private:
    // The type "SK" and the first letter of the code together: P marks the card of a batch run, K
    // that of the other.
    bool isCard(const QString& typeCode) const { return typeCode.startsWith(batch_ ? u"SKP" : u"SKK"); }
    Ordered ordered(const Record& order);
    Made made(const Record& order, const Ordered& card);
    Date dispatchPrepared(const DocumentNumber& order);
    Date proofApproved(const DocumentNumber& order);
    Specification specification(const Record& order);
    QString orderText(const DocumentNumber& order, const QString& type);
    /// A new row with what both overviews show of the order.
    Record sharedRow(const Record& order, const Ordered& card, const Made& quantities);
    /// A row of the short overview.
    void addShort(const Record& order, const Ordered& card, const Made& quantities, const QString& key);

    bool full() const { return variant_ == Variant::Full; }

    Unit unit_;
    bool batch_;
    Variant variant_;
    Cursor items_, components_, stock_, texts_, headers_, records_;
    std::optional<Cursor> history_;
    // Initialised from variant_, which must therefore stay declared above it, as members are
    // initialised in the order of declaration.
    Cursor result_ = emptyOverview(variant_);
    std::vector<Record> rows_;
    // Positions in rows_ rather than pointers, because rows_ may move its records when it grows.
    std::map<QString, int> byKey_;
};

// An order without a received order yields an empty result with found false. Otherwise all rows of
// the received order are read, because personalisation stands on rows of its own beside the card.
Ordered Overview::ordered(const Record& order) {
    Ordered card;
    const DocumentNumber received = order[sypohb::odoklad];
    if (received.isEmpty())
        return card;
    const QString item = order[sypohb::doklno];
    for (const Record& row : items_.startingWith(received)) {
        const QString typeCode = typeAndCode(row, skpzhb::typ, skpzhb::kod);
        // The full overview keeps to the ordered item when the production order names one; the
        // short one takes the card rows of the whole received order.
        const bool ofTheItem = !full() || item.isEmpty() || row[skpzhb::cislopz] == item;
        if (ofTheItem && isCard(typeCode)) {
            card.found = true;
            // With two card rows of 500 and 300 pieces the run is 800, but price and code are
            // those of the second.
            card.price = row[skpzhb::djcena];
            card.code = row.padded(skpzhb::kod);
            card.run += row[skpzhb::mnoz];
            // Summed over the same rows as the run, so that two card rows dispatch what they both made.
            card.dispatched += row[skpzhb::dodano] + row[skpzhb::mnpovo];
        }
        // Reads card.code, which the block above has just filled if this row is the card, so that
        // block must come first. The price of personalisation is then the price of the card row
        // itself.
        const bool personalisedCard =
            full() && typeCode.startsWith(u"SKK") && card.code.trimmed().endsWith(u'1');
        // These rows are not held to ofTheItem: personalisation sold as its own row counts for
        // whichever card of the order is shown. One word is added for each such row, so a word may
        // repeat.
        if (typeCode.startsWith(u"SKPERS") || personalisedCard) {
            card.personalisationPrice = row[skpzhb::djcena];
            card.personalisation << "JEDNORÁZOVÁ";
        } else if (typeCode.startsWith(u"SKPPERS") || typeCode.startsWith(u"SKPPOLY")) {
            card.personalisationPrice = row[skpzhb::djcena];
            card.personalisation << "POSTUPNÁ";
        }
    }
    return card;
}

// Sorts the production order's own rows by type and code. Rows that fit no branch are left out of
// the overview.
Made Overview::made(const Record& order, const Ordered& card) {
    Made made;
    QString first = "SK" + card.code;
    if (full() && !batch_ && card.code.trimmed().endsWith(u'1')) {
        // The same card without its personalisation.
        const QString plain = card.code.trimmed();
        // For example "KA0801" becomes "SKKA0800 ". The closing blank ends the code, so that a
        // longer code with the same beginning does not match.
        first = "SK" + plain.left(plain.size() - 1) + "0 ";
    }
    // Pads to the full 15 characters to compare whole codes: by its beginning alone, NADPRODUKCEI
    // would also match NADPRODUKCEII and count the second quality as over-production I.
    const auto exact = [](const char* code) { return "SK" + QString(code).leftJustified(15); };
    for (const Record& row : items_.startingWith(order[sypohb::doklad])) {
        const QString typeCode = typeAndCode(row, skpzhb::typ, skpzhb::kod);
        const Decimal quantity = row[skpzhb::mnpovo] + row[skpzhb::dodano];
        // The product must match the ordered card when one was found; without one, a head row with
        // type "SK" is enough. A head row that does not match still goes through the branches
        // below.
        if (row[skpzhb::hlav] && (card.found ? typeCode.startsWith(first) : typeCode.startsWith(u"SK")))
            made.first += quantity;
        else if (typeCode == exact("NADPRODUKCEI"))
            made.overI += quantity;
        else if (typeCode == exact("NADPRODUKCEII"))
            made.overII += quantity;
        else if (typeCode == exact("NADPRODUKCEO"))
            made.overO += quantity;
        else if (!full() && typeCode.startsWith(u"SK01"))
            made.plastic += quantity;
        else if (!full() && typeCode.startsWith(u"SK02"))
            made.overlay += quantity;
        else if (!full() && typeCode.startsWith(u"VK3-01"))
            made.overhead += quantity;
    }
    return made;
}

Date Overview::dispatchPrepared(const DocumentNumber& order) {
    // The record written last counts, whatever day it was booked for: a correction may be booked back.
    Date last;
    RecordNumber lastWritten = 0;
    // Rows come in the order of the index, not of writing, so the record numbers are compared
    // instead of taking the last row. Without a record starting with EXP the date stays empty.
    for (const Record& row : records_.startingWith(order, Prefix{"EXP"})) {
        if (records_.recordNumber() > lastWritten) {
            lastWritten = records_.recordNumber();
            last = row[vypreb::datzada];
        }
    }
    return last;
}

Date Overview::proofApproved(const DocumentNumber& order) {
    // Opened at the first call and kept for the orders that follow.
    if (!history_)
        history_ = openHistory(unit_);
    // The approval written first counts, whatever date it carries.
    Date first;
    // Empty until the first approval is met, since a search for the smallest number has no natural
    // number to start from. Without an approval the returned date is empty.
    std::optional<RecordNumber> firstWritten;
    for (const Record& row : history_->startingWith(order)) {
        if (row[state_history::stav] == u"SCHVALENIKOREKT" &&
            (!firstWritten || history_->recordNumber() < *firstWritten)) {
            firstWritten = history_->recordNumber();
            first = row[state_history::sdatum];
        }
    }
    return first;
}

// A text that is not found gives an empty string, not an error, so that joined texts keep their
// places.
QString Overview::orderText(const DocumentNumber& order, const QString& type) {
    return texts_.seek(order, type) ? texts_[sydesc::popis].trimmed() : QString();
}

Specification Overview::specification(const Record& order) {
    const DocumentNumber own = order[sypohb::doklad];
    // The production order's own specification, else that of its ordered item, else the whole order's.
    QString from = own.padded();
    // One component of type "SK" whose code begins with "#" is enough to make the order's own
    // components the source; the second loop then reads all of them, also those without "#".
    bool ownRows = false;
    for (const Record& row : components_.startingWith(Prefix{from})) {
        if (row[skkomp::typ] == u"SK" && row[skkomp::kod].startsWith(u'#')) {
            ownRows = true;
            break;
        }
    }
    if (!ownRows)
        from = !order[sypohb::doklno].isEmpty() ? order.padded(sypohb::doklno)
                                                 : DocumentNumber(order[sypohb::odoklad]).padded();
    Specification spec;
    // Neither an item nor a received order to read from: the groups stay empty, which makes add
    // turn to the texts.
    if (from.trimmed().isEmpty())
        return spec;
    const auto begins = [](const QString& code, std::initializer_list<const char*> prefixes) {
        return std::ranges::any_of(prefixes, [&](const char* prefix) { return code.startsWith(QLatin1String(prefix)); });
    };
    // Each code ends with a comma, as in "#KOD1,#KOD2,", so codes is empty only if no component
    // was collected; the group lambda in add relies on that. Notes are joined without a separator.
    const auto collect = [](Group& group, const QString& code, const QString& name, const QString& note) {
        group.codes += code.trimmed() + ",";
        group.names += name.trimmed() + ",";
        group.notes += note.trimmed();
    };
    for (const Record& row : components_.startingWith(Prefix{from})) {
        if (row[skkomp::zruseno])
            continue;
        const QString code = row.padded(skkomp::kod);
        // A code without a stock card leaves commodity and name empty, and the beginning of the
        // code alone then decides the branch.
        const bool known = stock_.seek(row[skkomp::kod]);
        const QString commodity = known ? QString(stock_[skcisl::komodita]).trimmed() : QString();
        const QString name = known ? QString(stock_[skcisl::popis]) : QString();
        const Decimal quantity = row[skkomp::mnoz];
        // Components with cislouc filled are not counted here and go on to the branches below.
        if (begins(code, {":B", "#BO", "#BM", "#BU"}) && row[skkomp::cislouc].isEmpty()) {
            // The code is padded to its width, so its last letter can be tested only after
            // trimming.
            const QString trimmed = code.trimmed();
            // For example "#BO12Z" with quantity 2 adds 2 to the back, and "#BO12P" adds them to
            // the front. A ":BEZ" code counts nowhere, and what fits none of the tests goes to
            // other.
            if (begins(code, {":BOP"}) || (begins(code, {"#BO"}) && trimmed.endsWith(u'P')))
                spec.front += quantity;
            else if (begins(code, {":BOB"}) || (begins(code, {"#BO"}) && trimmed.endsWith(u'Z')))
                spec.back += quantity;
            else if (begins(code, {":BM", "#BM"}))
                spec.metallic += quantity;
            else if (!begins(code, {":BEZ"}))
                spec.other += quantity;
        } else if (commodity == u"CIP" || begins(code, {"#CM"})) {
            spec.chip = name.trimmed();
        } else if (commodity == u"MP" || begins(code, {"#MP"})) {
            // The fourth and fifth characters: "#MPHI" gives "HI" and so "HiCo " before the name;
            // other letters add no prefix.
            const QString kind = code.mid(3, 2);
            spec.stripe = (kind == u"LO" ? "LoCo " : kind == u"HI" ? "HiCo " : "") + name.trimmed();
        } else if (begins(code, {"#KOD"})) {
            collect(spec.coding, code, name, row[skkomp::koment]);
        } else if (begins(code, {"#EAN"})) {
            collect(spec.barCode, code, name, row[skkomp::koment]);
        } else if (begins(code, {"#PPOLE"})) {
            collect(spec.panel, code, name, row[skkomp::koment]);
        } else if (begins(code, {"#TERMO"})) {
            collect(spec.thermal, code, name, row[skkomp::koment]);
        } else if (begins(code, {"#EMB"})) {
            // Not passed to collect, because here the notes take comment and name together and the
            // colours are kept apart. The codes are never shown; they only tell add that the group
            // is not empty.
            spec.embossing.codes += code.trimmed() + ",";
            // The fifth character: "#EMBG" gives G, gold. A letter other than G, S or B counts as
            // black.
            const QChar colour = code.size() > 4 ? code[4] : QChar();
            spec.embossingColours += colour == u'G'   ? "ZLATÝ"
                                     : colour == u'S' ? "STŘÍBRNÝ"
                                     : colour == u'B' ? "BÍLÝ"
                                                      : "ČERNÝ";
            spec.embossing.notes +=
                QString(row[skkomp::koment]).trimmed() + ", " + name.trimmed();
        }
    }
    return spec;
}

// Reads the order's quantities before looking for its row, as both a merged and a new row need
// them. The specification, the dates and the texts are read for a new row alone.
void Overview::add(const Record& order) {
    const Ordered card = ordered(order);
    const Made quantities = made(order, card);
    const Date due = order[sypohb::spldat];
    // The padded batch number keeps its fixed length, so the date always starts at the same place
    // and two different pairs cannot give the same key.
    const QString key = order.padded(sypohb::vcislo) + due.toKey();
    if (const auto found = byKey_.find(key); found != byKey_.end()) {
        // Another order of the batch and due date adds its quantities; the rest is the first one's.
        Record& row = rows_[found->second];
        row.set(out::expedovano, row[out::expedovano] + card.dispatched)
            .set(out::jakost1, row[out::jakost1] + quantities.first + quantities.overI)
            .set(out::jakost2, row[out::jakost2] + quantities.overII)
            .set(out::jakosto, row[out::jakosto] + quantities.overO);
        if (!full())
            row.set(out::mnplast, row[out::mnplast] + quantities.plastic)
                .set(out::mnover, row[out::mnover] + quantities.overlay)
                .set(out::mnrezie, row[out::mnrezie] + quantities.overhead);
        return;
    }
    // The short row is finished in addShort; the columns filled below do not exist in its table.
    if (!full()) {
        addShort(order, card, quantities, key);
        return;
    }
    const DocumentNumber number = order[sypohb::doklad];
    const DocumentNumber received = order[sypohb::odoklad];
    // The successful seek leaves headers_ on the received order, and its phdat and phno are read
    // from there below. No other seek in headers_ may come in between.
    const bool hasReceived = !received.isEmpty() && headers_.seek(received);
    const Specification spec = specification(order);
    Record row = sharedRow(order, card, quantities);
    row.set({{out::smltermin, hasReceived && !headers_[sypohb::phdat].isEmpty() ? headers_[sypohb::phdat] : due},
             {out::priprexp, dispatchPrepared(number)},
             {out::pevtermin, hasReceived ? Decimal(headers_[sypohb::phno]) : Decimal()},
             {out::barlic, spec.front},
             {out::barrub, spec.back},
             {out::barmetal, spec.metallic},
             {out::barjine, spec.other},
             {out::cip, spec.chip},
             {out::mp, spec.stripe}});
    // A group that the components leave empty takes the customer's order's texts instead.
    const auto text = [&](const QStringList& types) {
        // Empty parts keep their separators: texts "a" and "b" for V2 and V4 with none for V3 give
        // "a;;b".
        QStringList parts;
        for (const QString& type : types)
            parts << orderText(received, type);
        return parts.join(';');
    };
    const auto group = [&](const Group& from, std::initializer_list<std::pair<const char*, QStringList>> fields,
                           std::initializer_list<QString> values) {
        // Fields and values are paired by position, so both lists must have the same length and
        // order. The choice is made for the whole group: once it has a component, an empty note
        // stays empty and is not filled from the texts.
        auto value = values.begin();
        for (const auto& [name, types] : fields) {
            row.setValue(name, (from.codes.isEmpty() ? text(types) : *value).left(200));
            ++value;
        }
    };
    group(spec.coding, {{"KODTYP", {"V0"}}, {"KODMIST", {"V1"}}, {"KODPOZN", {"V2", "V3", "V4"}}},
          {spec.coding.codes, spec.coding.names, spec.coding.notes});
    group(spec.barCode, {{"CKTYP", {"V5"}}, {"CKMIST", {"VA"}}, {"CKPOZN", {"V6"}}},
          {spec.barCode.codes, spec.barCode.names, spec.barCode.notes});
    // The panel's type column shows the names of the components, not their codes as the groups
    // around it do.
    group(spec.panel, {{"PPTYP", {"V9"}}, {"PPPOZN", {"V:"}}}, {spec.panel.names, spec.panel.notes});
    group(spec.thermal, {{"TPTYP", {"V;"}}, {"TPMIST", {"V<"}}, {"TPPOZN", {"V="}}},
          {spec.thermal.codes, spec.thermal.names, spec.thermal.notes});
    group(spec.embossing, {{"EMBTYP", {"V>"}}, {"EMBPOZN", {"V?"}}}, {spec.embossingColours, spec.embossing.notes});
    // The size before push_back is the position that the new row gets, so the key must be stored
    // first.
    byKey_.emplace(key, int(rows_.size()));
    rows_.push_back(std::move(row));
}

// Fills only columns that both variants have. The proof's approval is looked up by the production
// order, not by the received one.
Record Overview::sharedRow(const Record& order, const Ordered& card, const Made& quantities) {
    // TLKARTY is taken from its third and fourth characters: "KA0801" gives "08" and so 8. Where
    // they are not a number, as with an empty code, it is 0.
    const QString plain = card.code.trimmed();
    Record row = result_.newRecord();
    row.set({{out::vcislo, order[sypohb::vcislo]},
             {out::popis, order[sypohb::popis]},
             {out::vystdat, order[sypohb::vystdat]},
             {out::termin, order[sypohb::spldat]},
             {out::datak, proofApproved(order[sypohb::doklad])},
             {out::naklad, card.run},
             {out::datifikace, card.personalisation.join(';').left(100)},
             {out::expedovano, card.dispatched},
             {out::jakost1, quantities.first + quantities.overI},
             {out::jakost2, quantities.overII},
             {out::jakosto, quantities.overO},
             {out::cenakart, card.price},
             {out::cenadat, card.personalisationPrice},
             {out::kodvyr, plain},
             {out::tlkarty, Decimal(plain.mid(2, 2).toInt())},
             {out::prodejce, order[sypohb::zodpoved]}});
    return row;
}

void Overview::addShort(const Record& order, const Ordered& card, const Made& quantities, const QString& key) {
    Record row = sharedRow(order, card, quantities);
    row.set({{out::mnplast, quantities.plastic}, {out::mnover, quantities.overlay}, {out::mnrezie, quantities.overhead}});
    // Same order of steps as in add: the position is taken before the row is appended.
    byKey_.emplace(key, int(rows_.size()));
    rows_.push_back(std::move(row));
}

Cursor Overview::result() {
    // Inserted only now, since a later order may still add its quantities to an earlier row.
    for (const Record& row : rows_)
        result_.insert(row);
    result_.orderBy("VCISLO");
    return std::move(result_);
}

// Takes its input from the selected work area, so the caller must have the production orders
// selected; without a selection it throws.
void buildOverview(bool batch, Variant variant) {
    const QString alias = workAreas::selected();
    if (alias.isEmpty())
        throw Error("Není vybrána žádná tabulka, ze které by se přehled sestavil.");
    // The report generator has made the sets of its report current.
    Overview overview(Unit::current(), batch, variant);
    // All orders are copied out before the work starts, so closing and adding areas at the end
    // cannot disturb the list.
    const std::vector<Record> orders = workAreas::get(alias).clone().all().records();
    const int count = int(orders.size());
    for (int done = 1; done <= count; ++done) {
        overview.add(orders[std::size_t(done - 1)]);
        // Reported at every tenth order, in Decimal so that the fraction survives: 10 of 300 shows
        // 3.33 %. Without orders the loop does not run, and nothing is divided by zero.
        if (done % 10 == 0)
            prompter().notify("Zpracováno " + masked(Value(Decimal(100 * done) / count), "999.99 %"));
    }
    prompter().clearNotice();
    // The table from the INIT routine or an earlier run gives up the alias before the new one
    // takes it. The result stays selected afterwards, unlike in initOverview.
    workAreas::close(aliasOf(variant));
    workAreas::add(aliasOf(variant), overview.result()).top();
    workAreas::select(aliasOf(variant));
}

// A value that is not logical means a batch as soon as it is filled, so an omitted argument,
// passed on as an empty Value, means none.
bool isBatch(const Value& batch) {
    return batch.is(ValueType::Logical) ? batch.logical() : !batch.isEmpty();
}

void initOverview(Variant variant) {
    const QString caller = workAreas::selected();
    workAreas::close(aliasOf(variant));
    workAreas::add(aliasOf(variant), emptyOverview(variant));
    // Returns to the caller's area, because buildOverview reads the selected one; left on the
    // empty table, it would find no orders.
    if (!caller.isEmpty())
        workAreas::select(caller);
    // The variable is optional: it is set when it exists and is not created here.
    if (variables::exists("_ZobrazenySoubor"))
        variables::assign("_ZobrazenySoubor", aliasOf(variant));
}

} // namespace

// The result is true whenever the call returns; a failure such as no selected table leaves as an
// exception.
bool GENDOCKORVADINE(const Value& batch) {
    buildOverview(isBatch(batch), Variant::Full);
    return true;
}

bool INITDOCKORVADINE() {
    initOverview(Variant::Full);
    return true;
}

bool DELDOCKORVADINE() {
    removeResult(cardOverviewAlias);
    return true;
}

bool GENDOCSPKORVADINE(const Value& batch) {
    buildOverview(isBatch(batch), Variant::Short);
    return true;
}

bool INITDOCSPKORVADINE() {
    initOverview(Variant::Short);
    return true;
}

bool DELDOCSPKORVADINE() {
    removeResult(shortCardOverviewAlias);
    return true;
}

void registerCardOverview(Registry& names) {
    // Wrapped so that a formula may leave the argument out; the INIT and DEL routines take none
    // and are registered directly.
    names.routine("GENDOCKORVADINE", [](const std::optional<Value>& batch) {
        return GENDOCKORVADINE(batch.value_or(Value()));
    });
    names.routine("INITDOCKORVADINE", &INITDOCKORVADINE);
    names.routine("DELDOCKORVADINE", &DELDOCKORVADINE);
    names.routine("GENDOCSPKORVADINE", [](const std::optional<Value>& batch) {
        return GENDOCSPKORVADINE(batch.value_or(Value()));
    });
    names.routine("INITDOCSPKORVADINE", &INITDOCSPKORVADINE);
    names.routine("DELDOCSPKORVADINE", &DELDOCSPKORVADINE);
}

} // namespace tavelorn
