/*
 * Lets the user tick memberships in a list and writes the changed ones together. The lines of the
 * list, `codes_` and `changed_` run in parallel by index, so lines must be added through
 * addEntry() and removed through clearEntries(). skvkus11 fills the list by a filtered scan of the
 * goods, skvkus10 by a walk down the group tree. On saving, write() goes through the flagged
 * entries and asks pairOf() which code is the group and which the item.
 */
#include "stock_codelists/groups/membership.h"

#include "core/access/rights.h"
#include "core/context/unit.h"
#include "core/messages.h"
#include "handles/skcisl.h"
#include "handles/skvkus.h"
#include "platform/forms/forms.h"
#include "platform/forms/prompter.h"

#include <QScopeGuard>

namespace tavelorn {
namespace {

constexpr int rowsPerNotice = 20;
const RightPlace items{"SK", "CISL"};

bool isLive(const Record& member) {
    return !member[skvkus::zruseno];
}

QString textOf(const Record& goods, const QString& code) {
    const QString name = goods[skcisl::popis];
    return name.isEmpty() ? code : name;
}

} // namespace

// The list shared by both windows

MembershipWindow::MembershipWindow(Live<QString> caption, QString polkod)
    : mainform(std::move(caption)), polkod(std::move(polkod)), members_(openTable(skvkus::table, "kod")),
      goods_(openTable(skcisl::table, "kod")) {
    members_.setTest(isLive);
    setModal(true);
}

ListBox& MembershipWindow::entryList() {
    ListBox& entries = field<ListBox>("seznam").checkable().lines(14).width(60).stretch(1);
    entries.toggled([this](int index) { flip(index); });
    // Activating a line flips its box as a click would. With no current line the index is negative
    // and nothing happens.
    entries.activated([this, &entries] {
        if (entries.currentIndex() >= 0)
            entries.toggle(entries.currentIndex());
    });
    return entries;
}

ListBox& MembershipWindow::list() {
    return control<ListBox>("seznam");
}

void MembershipWindow::clearEntries() {
    list().items() = Items();
    codes_.clear();
    changed_.clear();
}

// A new entry starts as unchanged, whatever its tick, because the tick shows what the table
// already holds.
void MembershipWindow::addEntry(Item line, const QString& code, bool marked) {
    line.checked = marked;
    list().items().add(std::move(line));
    codes_.push_back(code);
    changed_.push_back(false);
}

// The check box has flipped already; the entry only learns that it is to be written.
void MembershipWindow::flip(int index) {
    changed_.at(index) = true;
}

void MembershipWindow::markAll(bool marked) {
    Items& lines = list().items();
    for (int index = 0; index < lines.count(); ++index) {
        lines[index].checked = marked;
        // Each line is flagged, including those whose tick stays the same, so a following write()
        // visits the whole list.
        changed_.at(index) = true;
    }
    refresh();
}

// Seeks in a clone, so that a caller in the middle of a walk keeps its place.
bool MembershipWindow::isMember(const QString& group, const QString& item) const {
    return members_.clone().seek(group, "SK", item);
}

void MembershipWindow::write() {
    Cursor table = members_.clone();
    const Items& lines = list().items();
    for (std::size_t index = 0; index < codes_.size(); ++index) {
        if (!changed_[index])
            continue;
        // An entry holds one code; the other half of the pair is `polkod`. In skvkus11 the entry
        // is the item, in skvkus10 the group.
        const auto [group, item] = pairOf(codes_[index]);
        // update() works on the row that this seek found, so nothing may move `table` in between.
        const bool found = table.seek(group, "SK", item);
        if (lines[static_cast<int>(index)].checked) {
            // A ticked entry is updated or inserted with `mnoz` 1. A row with `mnoz` 5 that is
            // unticked and ticked again before saving therefore ends with 1.
            if (found)
                table.update(
                    {{skvkus::kod, group}, {skvkus::typ, "SK"}, {skvkus::kompkod, item}, {skvkus::mnoz, 1}});
            else
                table.insert(
                    {{skvkus::kod, group}, {skvkus::typ, "SK"}, {skvkus::kompkod, item}, {skvkus::mnoz, 1}});
        } else if (found) {
            // Removing a membership marks its row as cancelled and keeps the row. An unticked
            // entry without a row needs no write.
            table.update({{skvkus::zruseno, true}});
        }
    }
    close();
}

// Items of a group

skvkus11::skvkus11(const QString& InKod, const QString&) : MembershipWindow("Nastavení položek", InKod) {}

Layout skvkus11::layout() {
    addShortcut("+", [this] { markAll(true); });
    addShortcut("-", [this] { markAll(false); });
    return Column{
        Group{"Zadejte filtr",
              Form{
                  {"\\<Komodita", field<TextBox>("komodita").upper().length(10), "\\<Kód",
                   field<TextBox>("kod").upper().length(15)},
                  {"\\<Příznaky", field<TextBox>("priznaky").upper().length(10), "Popis (\\<fulltext)",
                   field<TextBox>("popis").upper().length(50).width(30)},
                  {"", field<CheckBox>("export").caption("Povolen \\<export").initially(true),
                   field<CheckBox>("aktualni").caption("Jen \\<aktuální").initially(true)},
              }},
        Buttons{button("filtr", "\\<Nastavit",
                       [this] {
                           // Commodity and code are passed in; initstrom() reads the remaining
                           // filters from their controls.
                           initstrom(control<TextBox>("komodita").value().text(),
                                     control<TextBox>("kod").value().text());
                       }),
                button("zrusit", "\\<Zrušit nastavení", [this] { resetFilter(); }), spacer(),
                button("vse", "Označ vše (+)", [this] { markAll(true); }),
                button("nic", "Zruš označení (-)", [this] { markAll(false); })},
        entryList().columns({{"Kód", 16}, {"Popis", 40}}),
        Buttons{spacer(), button("ulozit", "Na\\<stavit", [this] { write(); }).icon("dialog-ok"),
                closeButton("konec", "Za\\<vřít")},
    };
}

bool skvkus11::init() {
    // The filter boxes are read here, so the layout must exist already. Both check boxes start
    // ticked, which narrows the first listing to active goods allowed for export.
    initstrom({}, {});
    return true;
}

void skvkus11::resetFilter() {
    control<CheckBox>("export").setValue(true);
    control<CheckBox>("aktualni").setValue(true);
    initstrom({}, {});
}

void skvkus11::initstrom(const QString& commodity, const QString& code) {
    Chyba("SYSTEM", 5);
    const auto clear = qScopeGuard([] { prompter().clearNotice(); });
    clearEntries();
    const QString commodityStart = commodity.trimmed(), codeStart = code.trimmed();
    const bool exported = control<CheckBox>("export").value().logical();
    const bool current = control<CheckBox>("aktualni").value().logical();
    const QString marks = control<TextBox>("priznaky").value().text().trimmed();
    const QString words = control<TextBox>("popis").value().text().trimmed();
    for (const Record& goods : goods_.all()) {
        // All conditions must hold, and a text left blank lets every item through. Commodity and
        // code match from the start: "12" finds "1234" but not "0123". Marks and description match
        // anywhere and are raised to upper case like the typed text, so "ROU" finds "Trouba".
        if (!goods[skcisl::komodita].startsWith(commodityStart) ||
            !goods[skcisl::kod].startsWith(codeStart) || (exported && !goods[skcisl::export_]) ||
            (current && !goods[skcisl::aktivni]) || !goods[skcisl::trida].toUpper().contains(marks) ||
            !goods[skcisl::popis].toUpper().contains(words))
            continue;
        const QString item = goods[skcisl::kod];
        addEntry(Item{item, goods[skcisl::popis]}, item, isMember(polkod, item));
    }
    refresh();
}

// Groups of an item

skvkus10::skvkus10(const QString& InKod, const QString& InVstup)
    : MembershipWindow("Nastavení skupin", InKod), pvstup(InVstup), levels_(members_.clone()) {}

Layout skvkus10::layout() {
    return Column{
        Group{"Zadejte filtr",
              Row{field<TextBox>("filtr").upper().length(10),
                  button("filtruj", "\\<Nastavit",
                         [this] {
                             const QString typed = control<TextBox>("filtr").value().text().trimmed();
                             fill("__" + typed);
                         }),
                  button("zrusit", "\\<Zrušit nastavení", [this] { fill(pvstup); }), spacer()}},
        entryList(),
        Buttons{spacer(), button("ulozit", "Na\\<stavit", [this] { write(); }).icon("dialog-ok"),
                closeButton("konec", "Za\\<vřít")},
    };
}

bool skvkus10::init() {
    // Connected before the first fill, so that `aktualniid` follows the list's current line from
    // the start.
    list().changed([this] { aktualniid = list().currentIndex(); });
    fill(pvstup);
    return true;
}

void skvkus10::fill(const QString& nodeKey) {
    clearEntries();
    // Reset before the walk, since initstrom() takes a negative index to mean that no ticked line
    // has been found yet.
    aktualniid = -1;
    counted_ = 0;
    // With this right, the groups that hold the item come first, wherever they stand in the tree.
    // The walk below may list the same group again, as a separate entry.
    if (Ispris("BRUNAPRV", items)) {
        for (const Record& member : members_.clone().all()) {
            // The cursor is ordered by group, so finding an item's rows means reading through all
            // of them.
            if (member[skvkus::kompkod] != polkod)
                continue;
            const QString group = member[skvkus::kod];
            addEntry(textOf(group), group, isMember(group, polkod));
        }
    }
    initstrom(nodeKey, 1);
    prompter().clearNotice();
    if (aktualniid >= 0)
        list().setCurrentIndex(aktualniid);
    refresh();
}

// The member hides the free function of the same name, hence the qualified call. An item without a
// card is shown by its code.
QString skvkus10::textOf(const QString& code) const {
    Cursor goods = goods_.clone();
    return goods.seek(code) ? tavelorn::textOf(goods.record(), code) : code;
}

void skvkus10::initstrom(const QString& nodeKey, int depth) {
    // The level is the last code of the path: "#A|B" lists the members of "B", "#A" those of "A".
    const qsizetype bar = nodeKey.lastIndexOf(u'|');
    const QString level = bar >= 0 ? nodeKey.mid(bar + 1) : nodeKey.mid(1);
    Cursor goods = goods_.clone();
    // Each call walks a clone of its own, so the recursion cannot move the cursor of the level
    // above.
    for (const Record& row : levels_.clone().startingWith(level, "SK").records()) {
        const QString group = row[skvkus::kompkod];
        if (row[skvkus::kod] == group || !goods.seek(group) || !goods[skcisl::rozklad])
            continue;
        if (++counted_ % rowsPerNotice == 0)
            prompter().notify(QString("Načítám skupiny: %1").arg(counted_));
        const bool marked = isMember(group, polkod);
        const QString text = tavelorn::textOf(goods.record(), group);
        if (depth == 1) {
            addEntry(text, group, marked);
            // The path starts anew at this group, so the check for cycles below covers the codes
            // from here down.
            if (levels_.clone().startingWith(group, "SK").count() > 0)
                initstrom("#" + group, 2);
            continue;
        }
        // Below the top, an item with an accounting group is a set that is sold, not a group; and a group
        // that is a member of itself further down would never end.
        const bool isOnPath = ("|" + nodeKey.mid(1) + "|").contains("|" + group + "|");
        // The bars around both texts make whole codes match: the path "#AB|C" contains "C" but
        // neither "A" nor "B".
        if (!goods[skcisl::kodz].isEmpty() || isOnPath)
            continue;
        // The dots show the depth: a group at depth 3 appears with two of them before its name.
        addEntry(QString(depth - 1, u'.') + text, group, marked);
        // The line just added is the last one. The first ticked line below the top becomes current
        // once fill() has finished the walk.
        if (marked && aktualniid < 0)
            aktualniid = list().items().count() - 1;
        initstrom(nodeKey + u'|' + group, depth + 1);
    }
}

} // namespace tavelorn
