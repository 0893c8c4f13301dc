#include "documents/posting/cost_items.h"

#include "core/writes/row_writes.h"
#include "core/writes/working_copy.h"
#include "documents/saving/save_document.h"
#include "handles/skpzhb.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"
#include "handles/uctype.h"
#include "handles/vkcisl.h"

namespace tavelorn {
namespace {

/// What a line's cost item needs: the document that bears the cost, its unit and header, and the work item.
struct CostTarget {
    Unit owner;
    Record header;
    Record workItem;
};

/// Whether a line bears a cost of the document that it names: that document's header is there and the
/// line's account is kept per production order with a work item for its costs. Gives that work item.
std::optional<QString> costWorkItem(const Unit& unit, const Record& line) {
    const DocumentNumber openItem = line[uckohb::saldo];
    Cursor accounts = unit.open(uctype::table, "ucetno");
    if (openItem.isEmpty() || !accounts.seek(line[uckohb::ucetno]) || accounts[uctype::evid] != "VY" ||
        accounts[uctype::vykod].isEmpty() || !openHeaders(unit).seek(openItem))
        return std::nullopt;
    return accounts[uctype::vykod];
}

/// The target of a line that bears a cost; none when the document's unit or the work item is missing.
std::optional<CostTarget> targetOf(const Unit& unit, const Record& line, const QString& workItem) {
    const DocumentNumber openItem = line[uckohb::saldo];
    const std::optional<Unit> owner = Unit::of(unit.firm(), openItem);
    if (!owner)
        return std::nullopt;
    Cursor headers = openHeaders(*owner);
    Cursor workItems = owner->open(vkcisl::table, "kod");
    if (!headers.seek(openItem) || !workItems.seek(workItem))
        return std::nullopt;
    return CostTarget{*owner, headers.record(), workItems.record()};
}

/// The item of the copy that is tied to the line, or the end of the copy.
bool seekTiedItem(Cursor& items, const QString& kod, const QString& ident) {
    return items.locate([&](const Record& item) {
        return item[skpzhb::typ] == "VK" && item[skpzhb::kod] == kod && item[skpzhb::akod] == ident;
    });
}

void writeCostItem(const CostTarget& target, const Record& line) {
    const DocumentNumber document = target.header[sypohb::doklad];
    Cursor items = MkDoc(target.owner.open(skpzhb::table), "cislopz", {document});
    const QString kod = target.workItem[vkcisl::kod];
    const bool stored = seekTiedItem(items, kod, line[uckohb::ident]);
    Record item = stored ? items.record() : items.newRecord();
    if (!stored)
        item.set(skpzhb::cislopz, document.text());
    const Decimal cost = line[uckohb::castka];
    item.set({{skpzhb::typ, "VK"},
              {skpzhb::kod, kod},
              {skpzhb::mjedn, target.workItem[vkcisl::mjedn]},
              {skpzhb::popis, line[uckohb::doklad].text() + " - " + target.workItem[vkcisl::popis]},
              {skpzhb::mnoz, 1},
              {skpzhb::mnpovo, 1},
              {skpzhb::datum, line[uckohb::datum]},
              {skpzhb::datusk, line[uckohb::datum]},
              {skpzhb::dcena, cost},
              {skpzhb::cena, cost},
              {skpzhb::djcena, cost},
              {skpzhb::prno, target.header[sypohb::prno]},
              {skpzhb::prkod, target.header[sypohb::prkod]},
              {skpzhb::stredisko, target.header[sypohb::stredisko]},
              {skpzhb::projekt, target.header[sypohb::projekt]},
              {skpzhb::akod, line[uckohb::ident]},
              {skpzhb::zmena, true}});
    if (stored)
        items.update(item);
    else
        items.insert(item);
    SaveDoc(target.owner, document, {items});
}

void writeCostItemIfAny(const Unit& unit, const Record& line, const QString& workItem) {
    if (const std::optional<CostTarget> target = targetOf(unit, line, workItem))
        writeCostItem(*target, line);
}

} // namespace

void KOHB_ZAPIS_PZHB_POL(const Unit& unit, const DocumentNumber& doklad, const QString& ident) {
    // The line named is the only one done when it bears a cost, whether or not its item can be written.
    Cursor byIdent = unit.open(uckohb::table, "ident");
    if (!ident.isEmpty() && byIdent.seek(ident)) {
        if (const std::optional<QString> workItem = costWorkItem(unit, byIdent.record()))
            return writeCostItemIfAny(unit, byIdent.record(), *workItem);
    }
    for (const Record& line : unit.open(uckohb::table, "doklad").startingWith(doklad).records()) {
        if (line[uckohb::pricina] != "B" && line[uckohb::pricina] != "Z")
            continue;
        if (const std::optional<QString> workItem = costWorkItem(unit, line))
            writeCostItemIfAny(unit, line, *workItem);
    }
}

void removeCostItem(const Unit& unit, const Record& cancelledLine) {
    const DocumentNumber openItem(upper(cancelledLine[uckohb::saldo].text()));
    const std::optional<Unit> owner = Unit::of(unit.firm(), openItem);
    if (!owner || !openHeaders(*owner).seek(openItem))
        return;
    Cursor items = MkDoc(owner->open(skpzhb::table), "cislopz", {openItem});
    if (!items.locate([&](const Record& item) { return item[skpzhb::akod] == cancelledLine[uckohb::ident]; }))
        return;
    items.update({{skpzhb::djcena, 0},
                  {skpzhb::dcena, 0},
                  {skpzhb::cena, 0},
                  {skpzhb::dodano, 0},
                  {skpzhb::ucena, 0},
                  {skpzhb::mnobje, items[skpzhb::mnoz]},
                  {skpzhb::zmena, true}});
    SaveDoc(*owner, openItem, {items});
}

} // namespace tavelorn
