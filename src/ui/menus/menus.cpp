#include "ui/menus/menus.h"

#include "core/context/unit.h"
#include "handles/symenu.h"
#include "handles/sypopu.h"
#include "handles/syprav.h"
#include "platform/forms/menu.h"
#include "platform/forms/prompter.h"
#include "ui/menus/built_commands.h"
#include "ui/windows/mainform.h"
#include "ui/windows/progress.h"
#include "ui/windows/shell_link.h"

#include <QHash>
#include <QScopeGuard>

namespace tavelorn {
namespace {

/// What a row's place is measured in.
constexpr QSize characterCell{8, 16};

std::vector<Record> rowsOf(const QString& type, MenuTable table) {
    Cursor rows = openTable(table == MenuTable::Firm ? sypopu::table : symenu::table, "popup");
    return rows.startingWith(Prefix{upper(type)}).records();
}

bool isHead(const Record& row) {
    return row[sypopu::poradi] == 0;
}

bool isSeparator(const Record& row) {
    return MenuEntry{.prompt = row[sypopu::prtext]}.isSeparator();
}

bool isBuiltIn(const Record& row) {
    return row[sypopu::vykonej].startsWith(u'#');
}

bool opensPopup(const Record& row) {
    return !row[sypopu::relpop].isEmpty();
}

EditCommand editCommand(const QString& name) {
    static const QStringList names{"#UNDO", "#REDO", "#CUT", "#COPY", "#PASTE", "#CLEAR", "#SELECTALL"};
    const qsizetype index = names.indexOf(upper(name));
    if (index < 0)
        throw Error(QString("Nabídka uvádí neznámou vestavěnou položku %1.").arg(name));
    return EditCommand(index);
}

/// Whether this version has all that the row's own command and access formula need.
bool isBuilt(const Record& row) {
    const QString access = row[sypopu::pristup];
    return (isBlank(access) || missingNames(u'=' + access).isEmpty()) &&
           (isBuiltIn(row) || opensPopup(row) || missingNames(row[sypopu::vykonej]).isEmpty());
}

/// A firm has an extension when its catalogue of settings has the extension's own setting of SY, which the
/// extension's sample gives the firms made from it; in any other firm its menus would only lead to windows
/// without their code lists, units and states.
bool hasExtension(const QString& name) {
    Cursor catalogue = openTable(syprav::table, "pravo");
    return catalogue.seek("SY", "", name, "L") && Formula(catalogue[syprav::init]).holds();
}

QString popupName(const QString& type) {
    return type.startsWith(u'_') ? type.trimmed() : "g_" + upper(type.trimmed());
}

/// Builds one menu and those below it.
class MenuBuilder {
public:
    MenuBuilder(MenuTable table, bool inPlace) : table_(table), inPlace_(inPlace) {}

    void build(const QString& type, const QString& name, bool bar) {
        const std::vector<Record> rows = rowsOf(type, table_);
        sybott* progress = bar ? sybott::current() : nullptr;
        if (progress)
            progress->start("Inicializace systémového menu", int(rows.size()));

        const bool keepsHead = inPlace_ && findMenu(name);
        Menu menu = keepsHead ? *findMenu(name) : Menu();
        std::optional<int> separatorDue;
        bool hasEntry = false;
        above_ << type;
        // A row that is not shown keeps its number, since code reaches some entries by theirs.
        for (int number = 0; const Record& row : rows) {
            menu.remove(++number);
            // One faulty row must not cost the user the whole menu.
            guarded([&] {
                if (isHead(row)) {
                    if (!bar && !keepsHead)
                        takeHead(row, menu);
                } else if (isSeparator(row)) {
                    separatorDue = hasEntry ? std::optional(number) : std::nullopt;
                } else if (isShown(row)) {
                    if (separatorDue)
                        menu.set(*std::exchange(separatorDue, std::nullopt), MenuEntry::separator());
                    menu.set(number, entryOf(row));
                    hasEntry = true;
                }
            });
            if (progress)
                progress->advance();
        }
        above_.removeLast();
        defineMenu(name) = std::move(menu);
    }

    /// Whether the user could do anything in it; headings and separators do not count.
    bool offersAnything(const QString& type) {
        if (above_.contains(type)) // it would contain itself
            return false;
        above_ << type;
        const auto end = qScopeGuard([this] { above_.removeLast(); });
        return std::ranges::any_of(rowsOf(type, table_), [this](const Record& row) {
            bool offered = false;
            if (!isHead(row) && (opensPopup(row) || !isBlank(row[sypopu::vykonej])))
                guarded([&] { offered = isShown(row); });
            return offered;
        });
    }

private:
    static QString typeBelow(const Record& row) { return row.padded(sypopu::relpop); }

    bool isShown(const Record& row) {
        return isBuilt(row) && isOfThisFirm(row) && (!opensPopup(row) || offersAnything(typeBelow(row)));
    }

    bool isOfThisFirm(const Record& row) {
        const QString extension = row.has(sypopu::rozsir) ? row[sypopu::rozsir].trimmed() : QString();
        if (extension.isEmpty())
            return true;
        auto known = extensions_.find(extension);
        if (known == extensions_.end())
            known = extensions_.insert(extension, hasExtension(extension));
        return *known;
    }

    static void takeHead(const Record& row, Menu& menu) {
        if (!isBlank(row[sypopu::prtext]))
            menu.title = Formula(row[sypopu::prtext]).evaluate().toDisplay();
        const auto cells = [](const QString& formula) {
            return isBlank(formula) ? 0 : Formula(formula).evaluate().as<int>();
        };
        if (!isBlank(row[sypopu::xpos] + row[sypopu::ypos]))
            menu.position = QPoint(cells(row[sypopu::xpos]) * characterCell.width(),
                                   cells(row[sypopu::ypos]) * characterCell.height());
    }

    MenuEntry entryOf(const Record& row) {
        const bool allowed = Formula(row[sypopu::pristup]).holds();
        const QString command = row[sypopu::vykonej];
        MenuEntry entry{.prompt = row[sypopu::prtext]};
        if (isBuiltIn(row)) {
            entry.edit = editCommand(command);
        } else {
            entry.statusText = row[sypopu::popis];
            entry.enabled = allowed;
            if (opensPopup(row)) {
                entry.name = entry.popup = popupName(row[sypopu::relpop]);
                build(typeBelow(row), entry.popup, false);
            } else if (!isBlank(command)) {
                entry.action = [command] { runCommand(command); };
            }
        }
        bindKey(row[sypopu::hotkey], allowed, entry);
        return entry;
    }

    static void bindKey(const QString& hotkey, bool allowed, MenuEntry& entry) {
        if (!hotkey.startsWith(u'#')) {
            entry.shortcut = allowed ? hotkey : QString();
            return;
        }
        const QString key = hotkey.mid(1);
        if (allowed)
            entry.prompt += "  (" + key + ")";
        // When it is not allowed, this lets go of the key that an earlier build has bound.
        if (entry.action)
            setHotKey(key, allowed ? entry.action : Work());
    }

    MenuTable table_;
    bool inPlace_;
    QStringList above_;
    QHash<QString, bool> extensions_; // those that the firm has, as far as its rows have asked
};

} // namespace

QString GENMENU(const QString& type, const MenuOptions& options) {
    const QString name =
        !options.name.isEmpty() ? options.name : (options.bar ? "gm_" : "g_") + type.trimmed();
    MenuBuilder(options.table, options.obnov).build(type, name, options.bar);
    if (options.bar && options.window)
        options.window->setMenuBar(name);
    else if (options.bar)
        setMainMenu(session().gaktmenu = name);
    mainform::relistWindows();
    return name;
}

void PRISMENU(const QString& type, bool bar, const QString& popupName) {
    GENMENU(type, {.bar = bar, .name = bar ? session().gaktmenu : popupName, .obnov = true});
}

bool hasPopup(const QString& type) {
    return !isBlank(type) && MenuBuilder(MenuTable::Firm, false).offersAnything(type);
}

bool showPopup(const QString& type) {
    if (!hasPopup(type)) {
        prompter().notify("Tato nabídka nemá žádnou položku.");
        return false;
    }
    // Under a name of its own, as the menu bar may have a pop-up of the same type.
    const QString name = GENMENU(type, {.name = uniqueName()});
    const Menu popup = *findMenu(name);
    releaseMenu(name);
    return showMenu(popup);
}

void zmensd() {
    session().gsydata = !session().gsydata;
    shell::refreshDataToolbar();
}

} // namespace tavelorn
