/*
 * Compares the query engine with a slow but simple model on 400 random statements. RandomQueries
 * fills three tables and builds a Select, whose text() goes to Query while NestedLoops works on
 * the same Select directly. Both results are lists of ids, compared row by row for a full run and
 * for TOP 3, and by checkView for a view. Tables and statements draw on one generator, so an added
 * or removed draw changes everything after it.
 */
#include "platform/formula/row_scope.h"
#include "platform/tables/transaction.h"
#include "query_fixture.h"

#include <random>

namespace tavelorn {
namespace {

// The position of an alias is the position of its source in Select::sources; NestedLoops::field
// relies on the same order.
const QStringList aliases{"a", "b", "c"};

// The ON condition is unused in the text of the first source, which has nothing to join to.
struct Join {
    QString table;
    bool isLeft = false;
    QString on;
};

// A statement kept in parts, so that the model can test the conditions without parsing the whole.
struct Select {
    std::vector<Join> sources;
    QString where;
    QStringList order;
    bool descending = false;

    // Selects the id of each source, which names a result row fully. The direction is repeated
    // after every order term: a.s and a.n descending give "a.s DESC, a.n DESC".
    QString text(const QString& top = {}) const {
        QStringList columns;
        QString from;
        for (int i = 0; i < std::ssize(sources); ++i) {
            const QString source = sources[i].table + u' ' + aliases[i];
            columns << aliases[i] + ".id";
            from += i == 0 ? source
                           : (sources[i].isLeft ? " LEFT JOIN " : " JOIN ") + source + " ON " + sources[i].on;
        }
        const QString direction = descending ? " DESC" : "";
        return "SELECT " + top + columns.join(", ") + " FROM " + from + " WHERE " + where +
               (order.isEmpty() ? "" : " ORDER BY " + order.join(direction + ", ") + direction);
    }
};

/// Tries every row with every other, and tests whole conditions.
class NestedLoops : public RowScope {
public:
    // One result row: its ids joined as shown() prints them, and the values of its order terms.
    struct Found {
        QString ids;
        std::vector<Value> keys;
    };

    // Keeps a reference to the Select, which must outlive this object.
    explicit NestedLoops(const Select& select) : select_(select) {
        for (const Join& source : select.sources)
            tables_.push_back(workAreas::get(source.table).all().records());
        loop();
        // The first differing key decides. Rows without one stay in loop order, because the sort
        // is stable, and run() is expected to give ties in that same order.
        std::ranges::stable_sort(found, [&](const Found& a, const Found& b) {
            const auto [x, y] = std::ranges::mismatch(a.keys, b.keys);
            return x != a.keys.end() && (compare(*x, *y) < 0) != select.descending;
        });
    }

    // Generated terms write each field with its alias, so a bare name gets no answer.
    std::optional<Value> field(NameId) const override { return std::nullopt; }
    std::optional<Value> field(NameId alias, NameId name) const override {
        // While an ON condition is tested, rows_ holds the sources up to its own; at() throws for
        // an alias that is not joined yet.
        const Record& row = rows_.at(alias == nameId("a") ? 0 : alias == nameId("b") ? 1 : 2);
        return row.paddedAt(row.structure().indexOf(name));
    }

    std::vector<Found> found;

private:
    // Recursive: the number of rows held tells which source comes next. Each call takes off what
    // it puts on, so rows_ is unchanged when it returns.
    void loop() {
        if (rows_.size() == tables_.size())
            return keepIfWanted();
        const Join& source = select_.sources[rows_.size()];
        const Formula on(source.on);
        bool matched = false;
        // The range is fixed before the first push_back, so the growing rows_ does not change
        // which table is walked.
        for (const Record& row : tables_[rows_.size()]) {
            rows_.push_back(row);
            if (on.holds(*this)) {
                matched = true;
                loop();
            }
            rows_.pop_back();
        }
        // A LEFT source without a match joins once as a blank row. Its ON condition is not asked
        // again, but WHERE still sees the finished row.
        if (source.isLeft && !matched) {
            rows_.emplace_back(workAreas::get(source.table).shape()->structure());
            loop();
            rows_.pop_back();
        }
    }

    void keepIfWanted() {
        if (!Formula(select_.where).holds(*this))
            return;
        QStringList ids;
        for (const Record& row : rows_)
            ids << row.value("id").toDisplay();
        found.push_back({ids.join(u'|')});
        for (const QString& term : select_.order)
            found.back().keys.push_back(Formula(term).evaluate(*this));
    }

    const Select& select_;
    std::vector<std::vector<Record>> tables_;
    std::vector<Record> rows_;
};

class RandomQueries : public QueryFixture {
protected:
    // The three tables share their fields and differ in tags. The tag keys resemble the
    // expressions of term(), and PLAIN has none.
    RandomQueries() {
        const QStringList fields{"ID I 3", "S C 2", "T C 3", "N N 4,1", "D D"};
        fill(makeTable(
            "TAGGED", fields,
            {{"ST", "S+T"}, {"TN", "UPPER(T)+STR(N,4,1)"}, {"DS", "DTOS(D)+S"}, {"N", "N"}, {"D", "D"}}));
        fill(makeTable("OTHER", fields, {{"TS", "T+S"}, {"NS", "STR(N,2)+S"}, {"TRIMMED", "TRIM(S)+T"}}));
        fill(makeTable("PLAIN", fields));
    }

    // Gives 0 to limit - 1; the limit must be above zero.
    int below(int limit) { return static_cast<int>(random_() % limit); }
    // A choice listed several times is drawn more often, as "A" is in text().
    QString oneOf(const QStringList& choices) { return choices[below(static_cast<int>(choices.size()))]; }

    QString text(int longest) {
        QString text;
        for (int length = below(longest + 1); length > 0; --length)
            text += oneOf({"A", "A", "A", "a", "Č", " "});
        return text;
    }

    // Values come from small ranges so that joins match and order terms tie: n runs from -2 to 2
    // in halves, a date is empty or one of three days, and about one row in eight is deleted.
    void fill(Cursor& table) {
        Transaction transaction(table.database());
        for (int id = 1; id <= 14; ++id) {
            const Date date = below(5) == 0 ? Date() : Date(2026, 1, 1) + below(3);
            add(table, {{id, text(2), text(3), Decimal(below(9) - 4) / 2, date}});
            if (below(8) == 0)
                table.remove();
        }
        transaction.commit();
    }

    // Type 0 is text, 1 a number and 2 a date; the alias takes the place of each @.
    QString term(int type, const QString& alias) {
        const QStringList terms[] = {{"@.s", "@.s", "@.t", "@.t", "@.s+@.t", "@.t+@.s", "TRIM(@.s)",
                                      "TRIM(@.t)", "UPPER(@.t)", "LEFT(@.t,2)", "TRIM(@.s)+@.t",
                                      "STR(@.n,2)"},
                                     {"@.n", "@.n", "@.n", "@.n*2", "@.id"},
                                     {"@.d", "@.d", "@.d+1", "DTOT(@.d)"}};
        return oneOf(terms[type]).replace(u'@', alias);
    }

    QString constant(int type) {
        return type == 0   ? u'"' + text(4) + u'"'
               : type == 1 ? oneOf({"-1", "-0.5", "0", "0.55", "1", "1.5", "200"})
                           : oneOf({"{}", "{1.1.2026}", "{2.1.2026}", "{2.1.2026 10:00}"});
    }

    /// Between source `own` and a constant or one of the first `others` sources.
    QString comparison(int own, int others) {
        // Draws of 0, 1 and 2 give text, 3 a number and 4 a date. Both sides share the type, since
        // a comparison of mixed types is refused.
        const int type = std::max(below(5) - 2, 0);
        // With `others` at 0 the second side is a constant. Otherwise it comes from an earlier
        // source three times in four, so no condition names a later one.
        QStringList sides{term(type, aliases[own]),
                          others > 0 && below(4) > 0 ? term(type, aliases[below(others)]) : constant(type)};
        if (below(2) == 0)
            sides.swapItemsAt(0, 1);
        return sides.join(oneOf({" = ", " = ", " = ", " == ", " == ", " < ", " <= ", " > ", " >= ", " <> "}));
    }

    // Joins one or more parts without parentheses, so mixed AND and OR test the precedence too.
    QString condition(const std::function<QString()>& part) {
        QString text = part();
        while (below(3) == 0)
            text += oneOf({" AND ", " AND ", " AND ", " OR "}) + part();
        return text;
    }

    Select makeSelect() {
        Select select;
        const int count = 1 + below(3);
        for (int i = 0; i < count; ++i) {
            // The first source is never a LEFT one.
            select.sources.push_back({oneOf({"tagged", "tagged", "other", "plain"}), i > 0 && below(3) == 0});
            select.sources.back().on = i > 0 ? condition([&] { return comparison(i, i); }) : "";
        }
        select.where = below(4) == 0 ? ".T." : condition([&] {
            const int own = below(count);
            return comparison(own, own);
        });
        // Gives none to two order terms, mostly on the first source.
        for (int terms = below(3); terms > 0; --terms)
            select.order << term(std::max(below(5) - 2, 0), aliases[below(4) > 0 ? 0 : below(count)]);
        select.descending = below(2) == 0;
        return select;
    }

private:
    // The fixed seed repeats the same draws in every run, so a failing statement comes back.
    std::mt19937 random_{20260316};
};

/// A view may arrange rows that tie in its own way, but the same way in both directions and from any row.
void checkView(Cursor view, const std::vector<NestedLoops::Found>& expected) {
    QStringList rows;
    std::vector<RecordNumber> numbers;
    for (view.top(); !view.atEnd(); view.next()) {
        rows << shown(view.record());
        numbers.push_back(view.recordNumber());
    }
    ASSERT_EQ(rows.size(), std::ssize(expected));
    // Each combination of ids can occur only once, so a repeat means that the view gave a row
    // twice.
    ASSERT_EQ(QSet(rows.begin(), rows.end()).size(), rows.size());
    for (int i = 0; i < rows.size(); ++i) {
        // The row at place i may be another than expected there, but its keys must be equal. With
        // ids 1 and 2 tied, the order 2, 1 passes.
        const auto same = std::ranges::find(expected, rows[i], &NestedLoops::Found::ids);
        ASSERT_TRUE(same != expected.end() && same->keys == expected[i].keys) << rows[i];
    }
    for (qsizetype i = rows.size() - 1; i >= 0; --i) {
        // At every seventh place the view first jumps to the row after, so previous() is also
        // tried from a position reached by number rather than by walking.
        if (i % 7 == 0 && i + 1 < rows.size())
            view.goTo(numbers[i + 1]);
        ASSERT_TRUE(view.previous());
        ASSERT_EQ(shown(view.record()), rows[i]);
        ASSERT_EQ(view.recordNumber(), numbers[i]);
    }
}

TEST_F(RandomQueries, GiveWhatNestedLoopsGive) {
    int withRows = 0;
    // Stops after the first failing round, whose statement the trace prints.
    for (int round = 0; round < 400 && !HasFailure(); ++round) {
        const Select select = makeSelect();
        SCOPED_TRACE(select.text().toStdString());
        const NestedLoops naive(select);
        QStringList expected;
        for (const NestedLoops::Found& each : naive.found)
            expected << each.ids;
        withRows += !expected.isEmpty();

        EXPECT_EQ(shownRows(Query(select.text()).run()).join(u' '), expected.join(u' '));
        EXPECT_EQ(shownRows(Query(select.text("TOP 3 ")).run()).join(u' '), expected.mid(0, 3).join(u' '));
        checkView(Query(select.text()).view(), naive.found);
    }
    // Two empty results agree too easily, so enough statements must find rows.
    EXPECT_GT(withRows, 150);
}

} // namespace
} // namespace tavelorn
