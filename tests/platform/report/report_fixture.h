/*
 * Gives report tests a table to print from, a way from layout text to a finished Document, and the
 * texts of its pages in a form that is easy to compare. Tests that print table fields call goods()
 * first, because it leaves its table selected and the expressions in the layout read from there.
 */
#pragma once

#include "platform/formula/registry.h"
#include "platform/report/run.h"
#include "platform/tables/database.h"
#include "platform/tables/module.h"
#include "platform/tables/work_areas.h"
#include "platform/values/structure.h"

#include <gmock/gmock.h>

namespace tavelorn {

/// A table of goods under the alias "zbozi", selected, and the texts that a run prints.
class ReportFixture : public testing::Test {
protected:
    ReportFixture() { registerTables(registry()); }

    // Work areas and the registry outlive the fixture, so what is left in them would still be
    // there for the next test in the same program.
    ~ReportFixture() override {
        workAreas::closeAll();
        registry().clear();
    }

    /// Rows "group:code:price", in this order.
    void goods(const std::vector<QString>& rows) {
        const auto field = &FieldDefinition::parse;
        Cursor table =
            makeScratchTable({field("SKUPINA", "C 4"), field("KOD", "C 6"), field("CENA", "N 10,2")});
        for (const QString& row : rows) {
            Record record = table.newRecord();
            // The price is evaluated as a formula, so that the numeric field gets a number and not
            // a text.
            record.setValue("skupina", row.section(u':', 0, 0))
                .setValue("kod", row.section(u':', 1, 1))
                .setValue("cena", Formula(row.section(u':', 2, 2)).evaluate());
            table.insert(record);
        }
        workAreas::add("zbozi", std::move(table));
        workAreas::select("zbozi");
    }

    static report::Document render(const QString& layout, const report::RunOptions& options = {}) {
        report::Document document;
        // The file name is made up; parseLayout puts it into the messages about faulty lines.
        report::render(report::parseLayout(layout, "ZKOUSKA.FRX"), document, options);
        return document;
    }

    /// The texts of each page, top to bottom and left to right, joined by "|".
    static std::vector<QString> texts(const report::Document& document) {
        std::vector<QString> pages;
        for (const report::Page& page : document.pages) {
            std::vector<const report::TextItem*> items;
            for (const report::PageItem& item : page.items) {
                // Lines and boxes are passed over. The pointers lead into the caller's document
                // and are used only within this call.
                if (const auto* text = std::get_if<report::TextItem>(&item))
                    items.push_back(text);
            }
            // Tops are compared first and exactly, so texts share a line only at the same height;
            // items at the same place keep their printing order.
            std::ranges::stable_sort(items, [](const auto* a, const auto* b) {
                return std::pair(a->box.top(), a->box.left()) < std::pair(b->box.top(), b->box.left());
            });
            QStringList line;
            for (const report::TextItem* text : items)
                line << text->text.trimmed();
            pages.push_back(line.join(u'|'));
        }
        return pages;
    }
};

} // namespace tavelorn
