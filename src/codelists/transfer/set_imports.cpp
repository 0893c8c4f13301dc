#include "codelists/transfer/set_imports.h"

#include "codelists/lists/code_table.h"
#include "codelists/transfer/text_import.h"
#include "core/context/unit.h"
#include "core/messages.h"
#include "core/writes/row_writes.h"
#include "handles/skcisl.h"
#include "handles/skvkus.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "platform/forms/prompter.h"
#include "platform/values/text.h"
#include "ui/windows/progress.h"

#include <map>
#include <set>

namespace tavelorn {
namespace {

constexpr QuoteCount setLayout{20};
const QString caption = "Probíhá aktualizace vzorových rozkladů";

/// A component as a line of the file gives it.
struct Component {
    QString set;
    QString type;
    QString code;
    Decimal quantity;
    int line = 0;
};

/// "SK", "VK" or "NE" for the type that the file writes; empty for one it does not know.
QString componentType(const QString& written) {
    static const std::pair<const char*, const char*> types[]{{"SK", "SK"}, {"1", "SK"},  {"VK", "VK"},
                                                             {"2", "VK"},  {"NE", "NE"}, {"3", "NE"},
                                                             {"4", "NE"},  {"0", "NE"}};
    const QString text = written.trimmed();
    for (const auto& [entry, type] : types) {
        if (QString(entry).startsWith(text))
            return type;
    }
    return {};
}

/// The component of a data line, or none for a line without a set or a component.
std::optional<Component> componentOf(const QuotedLine& line, int width, ImportReport& report) {
    Component component{line.code(1, width), componentType(line.raw(3)), line.code(4, width), line.number(7),
                        line.number()};
    if (component.set.isEmpty() || component.code.isEmpty())
        return std::nullopt;
    if (component.type.isEmpty()) {
        report.note(
            line.number(),
            QString("typ složky „%1“ není SK, VK ani NE; řádek nebyl převzat.").arg(line.raw(3).trimmed()));
        return std::nullopt;
    }
    return component;
}

/// Writes the components of sets into SKVKUS, and at the end cancels those of each set met that the file no
/// longer names. The rows that a set had are remembered when it is first met, not marked in the table, so
/// that a run that stops half way cancels nothing.
class SetWriter {
public:
    SetWriter(ImportReport& report)
        : report_(report), items_(openTable(skcisl::table, "kod")),
          components_(openTable(skvkus::table, "kod")) {
        components_.setTest([](const Record& row) { return !row[skvkus::zruseno]; });
        width_ = items_.newRecord().definition(skcisl::kod).width;
    }

    int codeWidth() const { return width_; }

    void store(const Component& component) {
        if (!items_.seek(component.set)) {
            report_.note(component.line,
                         "Sestava " + padded(component.set, width_) + " nebyla nalezena v číselníku zboží.");
            return;
        }
        if (items_[skcisl::export_])
            return;
        if (component.type == "SK" && !items_.seek(component.code)) {
            report_.note(component.line, "Komponenta " + padded(component.code, width_) + " sestavy " +
                                             padded(component.set, width_) +
                                             " nebyla nalezena v číselníku zboží.");
            return;
        }
        firstLines_.emplace(component.set, component.line);
        std::set<RecordNumber>& unconfirmed = meet(component.set);
        if (components_.seek(component.set, component.type, component.code)) {
            unconfirmed.erase(components_.recordNumber());
            Record row = components_.record();
            row.set(skvkus::mnoz, component.quantity);
            requireStoring(items_, true, nameOf(component));
            inTransaction([&] { MainEdit(components_, row); });
        } else {
            Record row = components_.newRecord();
            row.set(skvkus::kod, component.set)
                .set(skvkus::typ, component.type)
                .set(skvkus::kompkod, component.code)
                .set(skvkus::mnoz, component.quantity);
            requireStoring(items_, true, nameOf(component));
            inTransaction([&] { MainIns(components_, row); });
        }
    }

    void cancelUnconfirmed() {
        for (const auto& [set, rows] : met_) {
            if (rows.empty())
                continue;
            if (!mayStoreListRow(items_, true)) {
                report_.note(firstLines_[set],
                             "sestava " + trimmedRight(set) +
                                 ": komponenty, které soubor neuvádí, nemáte právo zrušit.");
                continue;
            }
            inTransaction([&] {
                for (const RecordNumber number : rows) {
                    components_.goTo(number);
                    Record row = components_.record();
                    row.set(skvkus::zruseno, true);
                    MainEdit(components_, row);
                }
            });
        }
    }

private:
    /// The components of a set are written on its item's card, so it is the item that the user changes.
    static QString nameOf(const Component& component) { return "sestava " + trimmedRight(component.set); }

    std::set<RecordNumber>& meet(const QString& set) {
        const auto known = met_.find(set);
        if (known != met_.end())
            return known->second;
        std::set<RecordNumber>& rows = met_[set];
        for (const Record& row : components_.startingWith(set)) {
            (void)row;
            rows.insert(components_.recordNumber());
        }
        return rows;
    }

    ImportReport& report_;
    Cursor items_;
    Cursor components_;
    int width_ = 0;
    std::map<QString, std::set<RecordNumber>> met_;
    std::map<QString, int> firstLines_; ///< of the file, where each set was first met
};

/// The log beside the file: deleted when a run starts, and written when the run has refused something.
class SetLog {
public:
    explicit SetLog(const QString& path) : path_(folderOf(path) + "IMPROZKL.STV") { removeFile(path_); }

    void close(const ImportReport& report) const {
        if (report.isEmpty())
            return;
        QString text;
        for (const QString& entry : report.entries())
            text += "\r\n" + entry;
        writeText(path_, text);
        if (Chyba("IMPORT", 5))
            prompter().editText({.title = fileNameOf(path_), .text = readText(path_), .readOnly = true});
    }

private:
    QString path_;
};

/// The sets of the file with their components in the order of the key, a repeated one with its last quantity.
using Decomposition = std::map<QString, std::map<std::pair<QString, QString>, Component>>;

/// The stock components that a set of the file stands for in one piece of a set that uses it, multiplied
/// down to those that are no sets of the file. A set that reaches itself is a cycle: nothing is given, and
/// false says so.
bool addLeaves(const Decomposition& sets, const QString& set, Decimal factor, QStringList& path,
               std::map<std::pair<QString, QString>, Component>& into, const Component& parent) {
    if (path.contains(set))
        return false;
    path << set;
    for (const auto& [key, component] : sets.at(set)) {
        if (component.type != "SK")
            continue; // the work on a sub-set is done where the sub-set is made
        const Decimal quantity = component.quantity * factor;
        if (sets.contains(component.code)) {
            if (!addLeaves(sets, component.code, quantity, path, into, parent))
                return false;
            continue;
        }
        auto [leaf, added] =
            into.try_emplace(key, Component{parent.set, "SK", component.code, quantity, parent.line});
        if (!added)
            leaf->second.quantity += quantity;
    }
    path.removeLast();
    return true;
}

/// Every set of the file, not one whose code begins with ":", with its sub-sets of the file dissolved.
std::vector<Component> flattened(const Decomposition& sets, ImportReport& report) {
    std::vector<Component> rows;
    for (const auto& [set, components] : sets) {
        if (set.startsWith(u':'))
            continue;
        std::map<std::pair<QString, QString>, Component> own;
        bool cycle = false;
        for (const auto& [key, component] : components) {
            if (component.type == "SK" && sets.contains(component.code)) {
                QStringList path{set};
                if (!addLeaves(sets, component.code, component.quantity, path, own, component)) {
                    report.note(component.line, "Sestava " + set + " obsahuje přes sestavu " +
                                                    component.code +
                                                    " sama sebe; její rozklad nebyl převzat.");
                    cycle = true;
                    break;
                }
                continue;
            }
            auto [row, added] = own.try_emplace(key, component);
            if (!added)
                row->second.quantity += component.quantity;
        }
        if (!cycle) {
            for (const auto& [key, component] : own)
                rows.push_back(component);
        }
    }
    return rows;
}

} // namespace

void ImpRozkl(const QString& path) {
    const SetLog log(path);
    ImportReport report;
    SetWriter writer(report);
    if (!readQuotedFile(path, caption, setLayout, report, [&](const QuotedLine& line) {
            if (const std::optional<Component> component = componentOf(line, writer.codeWidth(), report))
                writer.store(*component);
        }))
        return;
    writer.cancelUnconfirmed();
    log.close(report);
}

void ImpRozklBezDT(const QString& path) {
    const SetLog log(path);
    ImportReport report;
    SetWriter writer(report);
    Decomposition sets;
    if (!readQuotedFile(path, caption + " krok I.", setLayout, report, [&](const QuotedLine& line) {
            if (const std::optional<Component> component = componentOf(line, writer.codeWidth(), report))
                sets[component->set][{component->type, component->code}] = *component;
        }))
        return;
    if (!sets.empty()) {
        const std::vector<Component> rows = [&] {
            sybott progress(caption + " krok II.", Decimal(int(sets.size())));
            return flattened(sets, report);
        }();
        sybott progress(caption + " krok III.", Decimal(int(rows.size())));
        for (const Component& component : rows) {
            try {
                writer.store(component);
            } catch (const Error& refusal) {
                report.note(component.line, refusal.message());
            }
            progress.advance();
        }
        writer.cancelUnconfirmed();
    }
    log.close(report);
}

} // namespace tavelorn
