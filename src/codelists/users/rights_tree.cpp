/*
 * Edits a user's rights as a tree of modules, rights, units and locations. init() lays the modules
 * as roots and hangs the values of rights_ under them, while places_ leads from a node's key back
 * to its right. Selecting a node loads its value into the field, and a finished entry goes into
 * rights_ and from there back to the node and the field. The save button then calls rights_.save()
 * and closes the form.
 */
#include "codelists/users/rights_tree.h"

#include "core/access/rights.h"
#include "core/context/unit.h"
#include "handles/skjelo.h"
#include "handles/syjedn.h"
#include "handles/symods.h"
#include "handles/sypris.h"
#include "platform/forms/lists/tree.h"

namespace tavelorn {
namespace {

/// As wide as the firm's own rights table keeps a value: a firm not yet brought up to date keeps fewer
/// characters, and a longer value is refused there rather than cut.
int valueWidth() {
    return openTable(sypris::table).record().definition(sypris::val).width;
}

// The bars keep blank parts apart: unit 1 with location 2 ends in "1|2", unit 12 without a
// location in "12|". They also tell these keys from those of the roots, which are bare module
// codes.
QString nodeKey(const RightKey& key) {
    return QStringList{key.modul, key.cisl, key.pravo, key.typ, key.jednno, key.level}.join(u'|');
}

/// The unit of a location, the right of a unit; nothing for a right, which stands under its module.
std::optional<RightKey> placeAbove(RightKey key) {
    // Works on its own copy and drops the innermost part: location 02 of unit 01 gives unit 01,
    // that gives the right itself, and the right gives nothing, which ends the climb in nodeFor().
    if (key.jednno.isEmpty() && key.level.isEmpty())
        return std::nullopt;
    (key.level.isEmpty() ? key.jednno : key.level).clear();
    return key;
}

/// Of the key's location, or else of its unit; empty when there is no such one.
QString placeName(const RightKey& key) {
    if (key.level.isEmpty()) {
        Cursor units = openTable(syjedn::table, "jednno");
        units.seek(key.modul, key.jednno);
        return units[syjedn::nazev];
    }
    // Locations lie in a table for each module and unit, such as SKJELO01 for module SK and unit
    // 01. Without that table the name is empty, and labelOf() falls back on the description, then
    // on the right.
    const QString table = key.modul + "JELO" + key.jednno;
    if (!session().firm().has(table))
        return {};
    Cursor locations = session().firm().open(table, "lokace");
    locations.seek(key.level);
    return locations[skjelo::loknazev];
}

QString labelOf(const RightKey& key) {
    const QString description = descriptionOf(key);
    if (!placeAbove(key))
        return description.isEmpty() ? key.pravo : key.pravo + " - " + description;
    const QString name = placeName(key);
    return (key.level.isEmpty() ? key.jednno : key.level) + " - " +
           (!name.isEmpty()          ? name
            : !description.isEmpty() ? description
                                     : key.pravo);
}

/// A logical value is put in words, as Ispris() will read it.
QString shownValue(const RightKey& key, const QString& value) {
    // Only the tree shows the words; the field goes on showing the value as rights_ holds it.
    if (key.typ != u"L")
        return value;
    return meansYes(value) ? "ano" : "ne";
}

QString howToWrite(const QString& type) {
    static const QHash<QString, QString> hints{
        {"L", "T = ano, F = ne"}, {"N", "číslo"}, {"D", "datum (den.měsíc.rok)"}, {"C", "text"}};
    return hints.value(type);
}

} // namespace

syprisdet::syprisdet(const QString& user, const QString& modules)
    : detform("Nastavení přístupových práv"), rights_(user, modules), modules_(modules) {}

Layout syprisdet::layout() {
    const auto saveAndClose = [this] {
        rights_.save();
        close(true);
    };
    return Column{
        label("Uživatel " + rights_.user()).bold(),
        make<Tree>()
            .named("seznam")
            .columns({"Právo", "Hodnota", "Určuje"})
            .lines(16)
            .width(110)
            .changed([this] { takeSelection(); }),
        Form{
            {"\\<Hodnota",
             field("hodnota", hodnota_)
                 .length(valueWidth())
                 .readOnly([this] { return !selected_ || isReadOnly(); })
                 .valid([this] { takeValue(); }),
             label([this] { return selected_ ? howToWrite(selected_->typ) : QString(); })},
            {"Stav přístupu", computed("prstav", [this] { return state(); }).lines(2).stretch(0)},
        },
        Buttons{
            button("uloz", "\\<Ulož", saveAndClose).icon("document-save").shortcut("CTRL+S").visible([this] {
                return !isReadOnly();
            }),
            closeButton("konec", "\\<Skonči"),
        },
    };
}

Tree& syprisdet::seznam() const {
    return control<Tree>("seznam");
}

bool syprisdet::init() {
    for (const Record& module : openTable(symods::table, "kod").startingWith(Prefix{modules_}))
        seznam().addNode({}, module[symods::kod], module[symods::jmeno]);
    for (const auto& [key, value] : rights_.values()) {
        // The roots have to be in place by now, since a value whose module has none is left out of
        // the tree.
        if (seznam().node(key.modul)) {
            // Roots, and nodes added only to reach a deeper one, get no entry here, so
            // takeSelection() finds nothing for them and the field stays read-only.
            places_.emplace(nodeFor(key), key);
            showValue(key);
        }
    }
    if (seznam().roots().size() == 1)
        seznam().expand(seznam().roots().front()->key());
    return true;
}

/// Adds the node unless it is there. A value outside the catalogue may need those above it too.
QString syprisdet::nodeFor(const RightKey& key) {
    const QString node = nodeKey(key);
    // The recursive call is an argument, so it finishes before addNode() runs and the parent is
    // there before its child. The climb ends at the right, whose parent is the module root that
    // init() has checked.
    if (const std::optional<RightKey> above = placeAbove(key); !seznam().node(node))
        seznam().addNode(above ? nodeFor(*above) : key.modul, node, labelOf(key));
    return node;
}

void syprisdet::showValue(const RightKey& key) {
    const RightValue& value = rights_.values().at(key);
    // A value without a giver, or one marked as removed, leaves the columns blank and the node
    // plain. Bold sets the user's own values apart from those of another giver.
    const bool applies = !value.jmeno.isEmpty() && value.mark != RightValue::Removed;
    TreeNode& node = *seznam().node(nodeKey(key));
    node.details = applies ? QStringList{shownValue(key, value.val), value.jmeno} : QStringList();
    node.bold = applies && value.jmeno == rights_.user();
}

void syprisdet::takeSelection() {
    const auto place = places_.find(seznam().value().text());
    selected_ = place != places_.end() ? std::optional(place->second) : std::nullopt;
    hodnota_ = selected_ ? rights_.values().at(*selected_).val : QString();
}

void syprisdet::takeValue() {
    rights_.set(*selected_, hodnota_.trimmed());
    showValue(*selected_);
    // Read back so that the field shows what rights_ now holds, not what was typed.
    hodnota_ = rights_.values().at(*selected_).val;
}

QString syprisdet::state() const {
    if (!selected_)
        return {};
    const QString giver = rights_.values().at(*selected_).jmeno;
    // Without a giver, a unit or location follows the main right, while the right itself counts as
    // not set.
    if (giver.isEmpty())
        return selected_->jednno.isEmpty() ? "Nezadáno" : "Hodnota dle hlavního práva";
    return giver == rights_.user() ? "Právo uživatele" : "Právo dle vzoru:\n\"" + giver + "\"";
}

} // namespace tavelorn
