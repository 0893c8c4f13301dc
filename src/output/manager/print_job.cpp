#include "output/manager/print_job.h"

#include "core/context/session.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "platform/formula/variables.h"
#include "platform/report/run.h"
#include "platform/report/xml.h"
#include "platform/tables/database.h"
#include "platform/tables/work_areas.h"
#include "platform/values/structure.h"

#include <QRegularExpression>

#include <QScopeGuard>
#include <algorithm>

namespace tavelorn {
namespace {

/// The rows of the alias that meet the condition, after as many empty ones as labels are to be left empty,
/// under a new alias with the same relations.
QString withEmptyLabels(const PrintJob& job, const Formula& condition) {
    Cursor source = workAreas::get(job.alias).clone();
    Cursor copy = makeScratchTable(source.record().structure().fields());
    for (int empty = 1; empty < job.firstLabel; ++empty)
        copy.insert(copy.newRecord());
    for (source.top(); !source.atEnd(); source.next()) {
        if (condition.evaluate(source.record()).logical())
            copy.insert(copy.newRecord().copyFrom(source.record()));
    }
    const QString alias = workAreas::find("poslab") ? uniqueName() : QString("poslab");
    workAreas::add(alias, std::move(copy));
    for (const Relation& relation : workAreas::relations(job.alias))
        workAreas::relate(alias, relation);
    return alias;
}

/// How much wider than drawn a number or text field is printed, in layout units (0.08 inch).
constexpr int fieldWidening = 800;

/// The copy of a layout that is printed. A printer's letters run wider than the designer's, so a figure or a
/// text that just fits its box would be cut: number and text fields get room, a number on its left so that
/// columns of figures stay aligned on their right edge, a text on its right.
report::Layout printedCopy(report::Layout layout) {
    for (report::LayoutRow& row : layout.rows) {
        if (row.kind() != report::ObjectKind::Field)
            continue;
        const QString kind = row.text("fillchar").trimmed();
        if (kind != u"N" && kind != u"C")
            continue;
        row.set("width", Value(row.value("width").number() + fieldWidening));
        if (kind == u"N")
            row.set("hpos", Value(row.value("hpos").number() - fieldWidening));
    }
    return layout;
}

/// The settings and band rows keep their places ahead of the objects; the rows of this system's own kinds
/// (from 20, such as a bar code) stay last, as they are.
report::Layout byBottomEdge(report::Layout layout) {
    const auto rank = [](const report::LayoutRow& row) {
        const int kind = row.number("objtype");
        return kind == int(report::ObjectKind::Settings) ? 0
               : kind == int(report::ObjectKind::Band)   ? 1
               : kind < 20                               ? 2
                                                         : 3;
    };
    std::ranges::stable_sort(layout.rows, [&](const report::LayoutRow& a, const report::LayoutRow& b) {
        const int first = rank(a), second = rank(b);
        if (first != second)
            return first < second;
        if (first != 2)
            return false;
        const auto edges = [](const report::LayoutRow& row) {
            return std::pair(row.number("vpos") + row.number("height"), row.number("hpos"));
        };
        return edges(a) < edges(b);
    });
    return layout;
}

} // namespace

QString PrintJob::layoutFile(const QString& code) const {
    return asFolder(session().gpathw) + code.trimmed() + (labels ? ".LBX" : ".FRX");
}

void forgetDriverSettings(const PrintJob& job) {
    for (const QString& code : job.layouts) {
        const QString path = job.layoutFile(code);
        // The render tells which layout is missing.
        if (!fileExists(path))
            continue;
        report::Layout layout = report::readLayout(path);
        bool held = false;
        for (report::LayoutRow& row : layout.rows) {
            if (row.kind() != report::ObjectKind::Settings)
                continue;
            held = held || !row.text("tag").isEmpty() || !row.text("tag2").isEmpty();
            row.set("tag", Value(QString())).set("tag2", Value(QString()));
        }
        if (held)
            report::writeLayout(layout, path);
    }
}

Formula printCondition(const QString& condition) {
    static const QRegularExpression leadingFor("^\\s*FOR\\s+", QRegularExpression::CaseInsensitiveOption);
    return Formula(QString(condition).remove(leadingFor).trimmed());
}

report::Document renderJob(const PrintJob& job) {
    Formula condition = printCondition(job.condition);
    QString alias = job.alias;
    if (job.labels && job.firstLabel > 1) {
        alias = withEmptyLabels(job, condition);
        condition = Formula();
    }
    const auto closeCopy = qScopeGuard([&] {
        if (alias != job.alias)
            workAreas::close(alias);
    });
    const Selection selection(alias);
    // The footers of the pages before the last; Poslednistrana() changes it on the last.
    const Scope lent{{"_strana", "(Pokračování ...)"}};
    report::Document document;
    for (const QString& code : job.layouts) {
        const QString path = job.layoutFile(code);
        if (!fileExists(path))
            throw report::LayoutError(path, {}, "Soubor sestavy neexistuje.");
        if (document.title.isEmpty())
            document.title = code.trimmed();
        report::Layout layout = report::readLayout(path);
        if (job.widenedFields)
            layout = printedCopy(std::move(layout));
        if (job.byBottomEdge)
            layout = byBottomEdge(std::move(layout));
        report::render(layout, document, {.condition = condition});
    }
    return document;
}

void writeJobXml(const PrintJob& job, const QString& path) {
    const Selection selection(job.alias);
    report::writeDataXml(path, {.condition = printCondition(job.condition)});
}

} // namespace tavelorn
