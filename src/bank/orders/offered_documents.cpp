#include "bank/orders/offered_documents.h"

#include "core/messages.h"
#include "documents/framework/document_save.h"
#include "documents/saving/item_kind.h"
#include "handles/syjedn.h"
#include "handles/symods.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"
#include "platform/files/files.h"
#include "platform/formula/variables.h"

#include <map>

namespace tavelorn {
namespace {

constexpr int pixelsPerCharacter = 7;
/// Characters beyond a heading's own, for the letters of a heading are bolder than a cell's.
constexpr int headingMargin = 2;
const QString settingsFile = "BPPOLE.SET";

const QStringList defaultShown = {"CISLO",     "DOKLAD",   "VYSTDAT", "PRKOD",
                                  "DEVCASTKA", "DEVUHRAZ", "SPLDAT",  "PRIORITA"};
constexpr auto defaultWidths = "60,100,100,100,100,100,70,20";
constexpr auto secondWidths = "60,100,100,100,100,100";

/// The heading of a shown column; a column that a settings file adds is headed by its own name.
QString captionOf(const QString& column) {
    static const std::map<QString, QString> captions{
        {"CISLO", "Číslo"},      {"DOKLAD", "Doklad"},     {"VYSTDAT", "Vystaveno"},
        {"PRKOD", "Partner"},    {"DEVCASTKA", "Částka"},  {"DEVUHRAZ", "Uhrazeno"},
        {"SPLDAT", "Splatnost"}, {"PRIORITA", "Priorita"}, {"CISLODOKL", "Číslo"},
        {"POPIS", "Popis"},      {"MENA", "Měna"},         {"VSYMBOL", "Var. symbol"},
    };
    const QString name = column.trimmed().toUpper();
    const auto found = captions.find(name);
    return found == captions.end() ? column.trimmed() : found->second;
}

std::vector<ListColumn> widthsOf(const QString& text, const QStringList& shown) {
    std::vector<ListColumn> widths;
    for (const QString& width : text.split(u',')) {
        const qsizetype index = qsizetype(widths.size());
        const QString caption = index < shown.size() ? captionOf(shown[index]) : QString();
        // A column narrower than its heading would show neither the heading nor its values whole.
        widths.emplace_back(caption, std::max({1, width.trimmed().toInt() / pixelsPerCharacter,
                                               int(caption.size()) + headingMargin}));
    }
    widths.resize(std::min<std::size_t>(widths.size(), std::size_t(shown.size())), ListColumn(0));
    return widths;
}

/// The terms joined by AND, with the unit and the partner bound as values.
Formula allOf(const QStringList& terms, const PaidState& choice, const QString& partner, int priority) {
    QStringList parts;
    for (const QString& term : terms)
        parts << "(" + term + ")";
    return Formula(parts.join(" AND "))
        .with("_jednotka", choice.omodul + choice.ojednno)
        .with("_partner", partner)
        .with("_priorita", priority);
}

/// The file's line for the module, unless its column count cannot be read: then the user is told which line
/// it is, and the list is the module's own rather than one of no columns.
std::optional<ListSettings> readableSettingsFor(const QString& module) {
    const std::optional<ListSettings> settings = listSettingsFor(listSettingsLines(), module);
    if (!settings || settings->columns())
        return settings;
    const Scope lent{{"radek", settings->line}, {"pocet", settings->count}};
    Chyba("BPPOLE", 1);
    return std::nullopt;
}

/// The first header of the unit with this visible number, whatever the offer's condition.
std::optional<Record> headerWithNumber(const PaidState& choice, Decimal visible) {
    Cursor headers = headersOfUnit(choice.omodul, choice.ojednno);
    for (const Record& row : headers.startingWith(visible, Prefix{choice.omodul + choice.ojednno}))
        return row;
    return std::nullopt;
}

/// Whether the offer of the first layout asks the paid module's documents for a payment priority: the
/// modules of side 0, and any module whose line of the settings file brings a condition of its own.
bool asksPriority(const Record& module) {
    if (!module[symods::kod].isEmpty() && int(module[symods::stavstr]) == 0)
        return true;
    const std::optional<ListSettings> settings = listSettingsFor(listSettingsLines(), module[symods::kod]);
    return settings && settings->columns() && !settings->condition.isEmpty();
}

/// The visible numbers of the payment orders that pay the document and that no bank statement has settled
/// yet. Their lines count as the document's payment, so nothing is left to pay of it although no money has
/// left the account.
QStringList ordersAwaitingTheBank(const Unit& orders, const DocumentNumber& paid) {
    QStringList numbers;
    Cursor lines = orders.open(uckohb::table, "saldo");
    for (const Record& line : lines.startingWith(paid)) {
        const DocumentNumber order = line[uckohb::doklad];
        if (line[uckohb::zruseno] || line[uckohb::pricina] != u"H" ||
            QString(paidModuleRow(order.module())[symods::typm]).trimmed() != u"U")
            continue;
        Cursor headers = openHeaders(Unit::of(orders.firm(), order).value_or(orders));
        if (headers.seek(order) &&
            Decimal(headers[sypohb::devuhraz]) < Decimal(headers[sypohb::devcastka]).abs())
            numbers << Decimal(headers[sypohb::cislodokl]).toString(0);
    }
    numbers.removeDuplicates();
    return numbers;
}

} // namespace

void tellWhyNotOffered(const Unit& orders, const PaidState& choice, const QString& partner,
                       OrderLayout layout, Decimal visible) {
    const QString unit = choice.omodul + choice.ojednno;
    const std::optional<Record> header = headerWithNumber(choice, visible);
    std::vector<Variable> told{{"jednotka", unit}, {"cislo", visible.toString(0)}};
    const auto tell = [&](int message) {
        const Scope lent(told);
        Chyba("PRIKAZ", message);
    };
    if (!header)
        return tell(2);
    const Record& paid = *header;
    const QString own = partner.trimmed(), theirs = paid[sypohb::prkod];
    told.insert(told.end(),
                {{"doklad", visible.toString(0) + " (" + DocumentNumber(paid[sypohb::doklad]).text() + ")"},
                 {"partner", theirs},
                 {"prikazu", own}});
    if (!own.isEmpty() && !theirs.startsWith(own))
        return tell(3);
    const Record module = paidModuleRow(choice.omodul);
    const bool invoices = QString(module[symods::typm]).trimmed() == u"F";
    const Decimal remainder =
        Decimal(paid[sypohb::devcastka]) + paid[sypohb::devpouzit] - paid[sypohb::devuhraz];
    if (layout == OrderLayout::First && asksPriority(module)) {
        // The order's unit asks for at least its own priority, and for more than none.
        const int least = std::max(1, int(currentUnitRow(orders)[syjedn::priorita]));
        const int priority = paid[sypohb::priorita];
        told.insert(told.end(),
                    {{"priorita", QString::number(priority)}, {"nad", QString::number(least - 1)}});
        if (priority < least)
            return tell(4);
        if (invoices && remainder <= 0) {
            const QStringList ordered = ordersAwaitingTheBank(orders, DocumentNumber(paid[sypohb::doklad]));
            if (ordered.isEmpty())
                return tell(5);
            told.push_back({"prikazy", ordered.join(", ")});
            return tell(7);
        }
    }
    tell(6);
}

QStringList listSettingsLines() {
    // Relative to the installation's folder, which the file dialogs never move.
    if (!fileExists(settingsFile))
        return {};
    try {
        return readText(settingsFile).split(u'\n');
    } catch (const Error&) {
        return {}; // an unreadable file leaves the list as the modules define it
    }
}

DocumentOffer offeredDocuments(const Unit& orders, const PaidState& choice, const QString& partner,
                               OrderLayout layout) {
    const Record module = paidModuleRow(choice.omodul);
    const bool invoices = QString(module[symods::typm]).trimmed() == u"F";
    const int least = currentUnitRow(orders)[syjedn::priorita];
    const QString remainder = "devcastka + devpouzit - devuhraz";
    const QString priority = least > 0 ? QString("priorita >= _priorita") : QString("priorita > 0");
    QStringList terms{"doklad = _jednotka"};
    if (!partner.trimmed().isEmpty())
        terms << "prkod = _partner";
    const QString ownFilter = QString(module[symods::kontfiltr]).trimmed();

    DocumentOffer offered{.unit = choice.omodul + choice.ojednno,
                          .headers = headersOfUnit(choice.omodul, choice.ojednno)};
    offered.select = QString(module[symods::sqlpole]).trimmed();
    if (offered.select.isEmpty())
        offered.select = "CISLODOKL AS CISLO,DOKLAD,VYSTDAT,PRKOD,DEVCASTKA,DEVUHRAZ,SPLDAT,PRIORITA";
    if (layout == OrderLayout::Second) {
        if (!ownFilter.isEmpty())
            terms << ownFilter;
        offered.shown = defaultShown.mid(0, 6);
        offered.widths = widthsOf(secondWidths, offered.shown);
        offered.order = "cislo";
        offered.condition = allOf(terms, choice, partner.trimmed(), least);
        return offered;
    }

    int count = 8;
    QString widths = defaultWidths;
    offered.shown = defaultShown;
    QStringList own = terms;
    if (!ownFilter.isEmpty())
        own << ownFilter;
    // A module that the table lacks has no side either: only unit and partner narrow its documents.
    const bool known = !module[symods::kod].isEmpty();
    if (known && int(module[symods::stavstr]) == 0) {
        own << priority;
        if (invoices)
            own << remainder + " > 0";
    } else if (known) {
        own << (invoices ? remainder + " < 0" : QString("devuhraz - devpouzit > 0"));
    }
    const std::optional<ListSettings> settings = readableSettingsFor(choice.omodul);
    if (settings) {
        count = *settings->columns();
        widths = settings->widths;
        offered.shown = settings->shown;
        offered.select = settings->select;
        if (!settings->condition.isEmpty()) {
            own = terms;
            own << priority << (invoices ? remainder + " > 0" : settings->condition);
        }
    }
    if (offered.shown.size() > count)
        offered.shown = offered.shown.mid(0, count);
    offered.widths = widthsOf(widths, offered.shown);
    offered.order = "spldat, priorita";
    offered.condition = allOf(own, choice, partner.trimmed(), least);
    return offered;
}

} // namespace tavelorn
