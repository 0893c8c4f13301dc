#pragma once

// The sample card plant on 20 January 2026 with the stock-taking write-off into consumption of Sklad, Výroba
// karet, Nástroje skladu: items received into a location, its count typed in the tool's window, and the
// internal documents the count writes off by.

#include "core/context/session.h"
#include "handles/skcisl.h"
#include "handles/sypohb.h"
#include "handles/sypris.h"
#include "platform/files/files.h"
#include "sample_plant.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace tavelorn {

class CountedLocation : public SamplePlant {
protected:
    void open(const QString& row = "Inventurní odpis do spotřeby") {
        user.chooseByKeys(cardMenu({"Nástroje skladu", row}));
    }

    /// Gives the user a right or setting of a module, as the administrator would.
    void set(const QString& module, const QString& right, const Value& value) const {
        openTable(sypris::table)
            .insert({{sypris::jmeno, session().gaktjmeno},
                     {sypris::modul, module},
                     {sypris::typ, QString(QChar(char(value.type())))},
                     {sypris::pravo, right},
                     {sypris::val, value.toDisplay()}});
    }

    /// Receives new items into the location on 5 January, at 40 a unit, their average price 40 too.
    void stockUp(const QString& location, const std::vector<std::pair<QString, Decimal>>& items) {
        std::vector<Line> received;
        for (const auto& [code, quantity] : items) {
            books->addItem(code,
                           {{skcisl::popis, "Materiál " + code}, {skcisl::mjedn, "kg"}, {skcisl::acena, 40}});
            received.push_back({code, quantity, 40, location});
        }
        books->on(Date(2026, 1, 5)).write("FP", received, {.partner = "PLASTIKON"});
        books->on(today);
    }

    /// Types the stock-taking day over the one shown.
    void countOn(const QString& day) { user.tabTo("dodata").press("CTRL+A", "DEL").type(day); }

    /// Types what was counted of each listed code.
    void count(const std::vector<std::pair<QString, QString>>& counted) {
        const QStringList codes = user.column("bcmy", "Kód");
        for (const auto& [code, quantity] : counted) {
            const qsizetype row = codes.indexOf(code);
            ASSERT_GE(row, 0) << code.toStdString() << " is not listed";
            user.clickCell("bcmy", int(row), "Skutečnost").press("CTRL+A").type(quantity).press("ENTER");
        }
    }

    /// The internal documents saved since the firm was made, in the order they were saved.
    std::vector<DocumentNumber> writeOffs() const {
        std::vector<DocumentNumber> numbers;
        for (const Record& header : openHeaders(books->unit("ID")).all()) {
            if (header[sypohb::doklad].text().startsWith("ID") &&
                QString(header[sypohb::popis]).startsWith("Inventura lokace"))
                numbers.push_back(header[sypohb::doklad]);
        }
        return numbers;
    }

    static QString fileText(const QString& path) { return fileExists(path) ? readText(path) : QString(); }

    const Date today{2026, 1, 20};
};

} // namespace tavelorn
