/*
 * Runs the same behavioural tests against each kind of store that storeKinds() lists. The tests
 * start from a store that holds ZBOZI, empty and shaped by goodsTable(), and add its rows through
 * addGoods(). Record numbers count up from 1 in the order of the appends, and many expectations
 * name rows by them, so moving one append shifts the numbers after it. codes() reads by a request
 * and joins the KOD values it finds, so one string shows both the order and the missing rows.
 * Several refusals are followed by a second check that nothing changed.
 */
#include "platform/storage/store_fixture.h"
#include "platform/values/code_page.h"

namespace tavelorn {
namespace {

using testing::ElementsAre;

class EveryStore : public StoreFixture {};
// The suffix of a test name is the printed form of the store kind, so that form has to be valid in
// a test name and differ between kinds.
INSTANTIATE_TEST_SUITE_P(, EveryStore, testing::ValuesIn(storeKinds()), testing::PrintToStringParamName());

TEST_P(EveryStore, KeepsACatalogue) {
    TableDefinition free = goodsTable().named("_A81K2P0.UDF");
    free.free = true;
    free.fields[2].defaultFormula = "1.5";
    store->create(free);
    store->setComment("SCROHB");

    EXPECT_THAT(store->tableNames(), ElementsAre("ZBOZI", "_A81K2P0.UDF"));
    EXPECT_EQ(store->shape(free.name)->definition(), free);
    // The default is a formula kept as text; a new record holds its result, the number 1.5.
    EXPECT_EQ(store->shape(free.name)->newRecord()[stav], 1.5_d);
    EXPECT_EQ(store->comment(), "SCROHB");
    EXPECT_THAT([&] { store->create(free); }, failsAs(Reason::TableExists, "_A81K2P0.UDF"));

    store->drop(free.name);
    // An unknown table gives a null shape, whereas counting its rows or altering it fails with
    // NoTable.
    EXPECT_EQ(store->shape(free.name), nullptr);
    EXPECT_THAT([&] { store->rowCount(free.name); }, failsAs(Reason::NoTable, "_A81K2P0.UDF"));
    EXPECT_THAT([&] { store->alter(free); }, failsAs(Reason::NoTable));
}

TEST_P(EveryStore, GivesBackEveryValueExactly) {
    // Values that a store could change on the way: leading zeros and blanks, a zero character
    // inside text, line ends, text of exactly 64 and of 65 characters, and numbers beyond a
    // double. -123456789012345678.0123456789 has 28 digits, where a double keeps about 16. A
    // sample's position is also the position of its field, and the checks below rely on index 2
    // being the text that ends in two blanks.
    const std::pair<const char*, Value> samples[] = {
        {"C 30", " Příliš 'žluťoučký' kůň"},
        {"C 5", "007"},
        {"M", QString("řádek\r\n") + QChar(0) + "konec  "},
        {"C 64", QString(64, u'x')},
        {"M", QString(64, u'x') + u'ý'},
        {"M", QString("a") + QChar(0) + "b"},
        {"N 30,10", -123456789012345678.0123456789_d},
        {"N 25", 1234567890123456789012345_d},
        {"N 18", 999999999999999999_d},
        {"N 10,4", 0.0001_d},
        {"I 9", -12345678},
        {"L", true},
        {"D", Date(7, 2, 28)},
        {"T", DateTime(Date(2026, 12, 31), 23, 5, 9)},
    };
    TableDefinition definition{"HODNOTY"};
    // The size is read before the push, so the fields become F0 to F13, in step with the samples.
    for (const auto& [type, value] : samples)
        definition.fields.push_back(
            FieldDefinition::parse(QString("F%1").arg(definition.fields.size()), type));
    store->create(definition);
    const Record blank = store->shape("HODNOTY")->newRecord();
    Record filled = blank;
    for (int i = 0; i < std::ssize(samples); ++i)
        filled.setAt(i, samples[i].second);

    // The blank record goes in first and takes number 1; the filled one is therefore number 2,
    // which the last fetch relies on.
    EXPECT_EQ(store->fetch("HODNOTY", store->append("HODNOTY", blank))->record, blank);
    const StoredRow stored = *store->fetch("HODNOTY", store->append("HODNOTY", filled));
    EXPECT_EQ(stored.record, filled);
    // Compares the text itself besides the records, so the zero character and the blanks at the
    // end count however records compare.
    EXPECT_EQ(stored.record.at(2).text(), samples[2].second.text());

    StoredRow changed = stored;
    // Only the blanks at the end change, from two to four. An update that took the field for
    // unchanged would leave the old text.
    changed.record.setAt(2, stored.record.at(2).text() + "  ");
    store->update("HODNOTY", stored, changed);
    EXPECT_EQ(store->fetch("HODNOTY", 2)->record.at(2).text(), changed.record.at(2).text());
}

TEST_P(EveryStore, OrdersByCodePageAndThenByRecordNumber) {
    for (const auto& [code, group] : {std::pair{"č", "B"}, {"Š", "A"}, {"a", "B"}, {"Z", "A"}, {"Č", "B"}})
        addGoods(*store, code, group);
    addGoods(*store, "X", "A", true);

    // Plain letters come before accented ones and Č before č: the order of the encoded bytes, not
    // of a Czech dictionary. The tag is named in lower case, so its lookup must ignore case.
    EXPECT_EQ(codes(*store, {.tag = "kod", .limit = 9}), "Z a Š Č č");
    // Equal keys fall back to the record number: group A holds rows 2, 4 and 6, group B rows 1, 3
    // and 5. Row 6, the deleted X, appears because the request asks for deleted rows.
    EXPECT_EQ(codes(*store, {.tag = "SKUPINA", .limit = 9, .withDeleted = true}), "Š Z X č a Č");
    // The position is row 3 under the padded key of group B. Going backwards, row 1 comes next,
    // then group A gives row 6, skipped as deleted, and row 4.
    EXPECT_EQ(codes(*store, {.tag = "SKUPINA", .backwards = true, .after = {{"B ", 3}}, .limit = 2}), "č Z");
    EXPECT_EQ(codes(*store, {.after = {{.number = 3}}, .limit = 9, .fields = {{kod.id()}}}), "Z Č");
    EXPECT_EQ(store->rowCount("ZBOZI"), 6);
    EXPECT_THAT([&] { codes(*store, {.tag = "NENI"}); }, failsAs(Reason::Other, "NENI"));
}

TEST_P(EveryStore, ReadsATagsRangeInStoredOrder) {
    // Code 4 is left out so that codes and record numbers part: code 5 is row 4, 6 is row 5, 7 is
    // row 6, the deleted 8 is row 7 and 9 is row 8.
    for (const auto& [code, group] :
         {std::pair{"1", "B"}, {"2", "A"}, {"3", "C"}, {"5", "A"}, {"6", "B"}, {"7", "C"}})
        addGoods(*store, code, group);
    addGoods(*store, "8", "B", true);
    addGoods(*store, "9", "B");

    // A range includes its from and excludes its before, so aToC takes groups A and B, while fromB
    // has no upper end and takes C too.
    const KeyRange fromB{.from = Key("B ")};
    const KeyRange aToC{.from = Key("A "), .before = Key("C ")};
    // The tag's range picks the rows and the record number alone orders them. One case continues
    // after row 3 with the key "Z ", which lies past all groups, and still gets rows 5 and 6, so
    // the key in the position must not count here. Going backwards from row 6 within aToC gives
    // rows 5 and 4, whose codes are 6 and 5.
    const std::pair<RowRequest, const char*> cases[] = {
        {{.tag = "SKUPINA", .range = fromB, .storedOrder = true, .limit = 9}, "1 3 6 7 9"},
        {{.tag = "SKUPINA", .range = aToC, .storedOrder = true, .limit = 9}, "1 2 5 6 9"},
        {{.tag = "SKUPINA", .range = fromB, .storedOrder = true, .limit = 9, .withDeleted = true},
         "1 3 6 7 8 9"},
        {{.tag = "SKUPINA", .range = fromB, .storedOrder = true, .after = {{Key("Z "), 3}}, .limit = 2},
         "6 7"},
        {{.tag = "SKUPINA", .range = fromB, .backwards = true, .storedOrder = true, .limit = 9}, "9 7 6 3 1"},
        {{.tag = "SKUPINA",
          .range = aToC,
          .backwards = true,
          .storedOrder = true,
          .after = {{.number = 6}},
          .limit = 2},
         "6 5"},
        {{.tag = "SKUPINA", .storedOrder = true, .limit = 9, .fields = {{kod.id()}}}, "1 2 3 5 6 7 9"},
    };
    for (const auto& [request, expected] : cases)
        EXPECT_EQ(codes(*store, request), expected) << request.limit << request.backwards;

    // A server keeps what a transaction read by the tag, which must not answer the same range in stored
    // order.
    inTransaction(*store, [&] {
        EXPECT_EQ(codes(*store, {.tag = "SKUPINA", .range = fromB, .limit = 9}), "1 6 9 3 7");
        EXPECT_EQ(codes(*store, {.tag = "SKUPINA", .range = fromB, .storedOrder = true, .limit = 9}),
                  "1 3 6 7 9");
        // Code 4 becomes row 9, A0 to A19 become rows 10 to 29 and code 10 becomes row 30, none of
        // them committed yet. The range from B has to find row 30 beyond the twenty rows of group
        // A.
        addGoods(*store, "4", "B");
        for (int other = 0; other < 20; ++other) // a stretch of other rows between two of the range
            addGoods(*store, QString("A%1").arg(other), "A");
        addGoods(*store, "10", "B");
        EXPECT_EQ(codes(*store, {.tag = "SKUPINA", .range = fromB, .storedOrder = true, .limit = 9}),
                  "1 3 6 7 9 4 10");
        // Row 30 is the place already reached and is left out itself, so the read starts at row
        // 29, which is A19.
        EXPECT_EQ(codes(*store, {.tag = "SKUPINA",
                                 .range = aToC,
                                 .backwards = true,
                                 .storedOrder = true,
                                 .after = {{.number = 30}},
                                 .limit = 3}),
                  "A19 A18 A17");
    });
}

TEST_P(EveryStore, GoesOnWithARangeInStoredOrderAsTheTableIsNow) {
    for (const auto& [code, group] : {std::pair{"1", "B"}, {"2", "A"}, {"3", "B"}, {"4", "B"}, {"5", "B"}})
        addGoods(*store, code, group);
    // Group B holds rows 1, 3, 4 and 5, so a limit of 2 ends the first batch at row 3.
    RowRequest batch{
        .tag = "SKUPINA", .range = KeyRange::startingWith("B "), .storedOrder = true, .limit = 2};
    EXPECT_EQ(codes(*store, batch), "1 3");

    // Row 4 leaves the range before the reader gets to it and must be missed. Row 2 enters the
    // range but lies behind row 3, so the next batch must not go back for it.
    changeGoods(*store, 4, [](StoredRow& row) { row.record.set(skupina, "A"); });
    changeGoods(*store, 2, [](StoredRow& row) { row.record.set(skupina, "B"); }); // behind the place read
    addGoods(*store, "6", "B");
    batch.after = RowPosition{.number = 3};
    EXPECT_EQ(codes(*store, batch), "5 6");
    // Past the last row of the range the read gives nothing, and does not fail.
    batch.after = RowPosition{.number = 6};
    EXPECT_EQ(codes(*store, batch), "");
}

TEST_P(EveryStore, KeepsUniqueKeysAmongLiveRows) {
    // Row 1 is deleted, so its key is free for row 2.
    addGoods(*store, "A", "", true);
    addGoods(*store, "A");
    addGoods(*store, "B");

    // Three ways lead to a second live A: appending one, bringing back the deleted row 1 and
    // renaming row 3. The message shows the key without its padding.
    const auto isDuplicate = failsAs(Reason::DuplicateKey, "ZBOZI už je záznam s klíčem „A“ (index KOD)");
    EXPECT_THAT([&] { addGoods(*store, "A"); }, isDuplicate);
    EXPECT_THAT([&] { changeGoods(*store, 1, [](StoredRow& row) { row.deleted = false; }); }, isDuplicate);
    EXPECT_THAT([&] { changeGoods(*store, 3, [](StoredRow& row) { row.record.set(kod, "A"); }); },
                isDuplicate);
    EXPECT_EQ(codes(*store), "A B");
}

TEST_P(EveryStore, RefusesForeignRecordsAndMissingRows) {
    const Record foreign(Structure::of({FieldDefinition::parse("KOD", "C 6")}));
    EXPECT_THAT([&] { store->append("ZBOZI", foreign); }, failsAs(Reason::Other, "ZBOZI"));

    // The table is empty, so there is no row 7. Updating it fails, but fetching it only gives an
    // empty result, which a caller has to test. A commit without a begin fails as well.
    const StoredRow missing{.number = 7, .record = store->shape("ZBOZI")->newRecord()};
    EXPECT_THAT([&] { store->update("ZBOZI", missing, missing); }, failsAs(Reason::NoRow));
    EXPECT_FALSE(store->fetch("ZBOZI", 7));
    EXPECT_THAT([&] { store->commit(); }, failsAs(Reason::Other));
}

/// Many rows changed at once, as one row at a time would change them: keys move, a row whose unique key
/// moves is checked against those written before it, and a refusal leaves every row as it was.
TEST_P(EveryStore, UpdatesManyRowsAsOneWrite) {
    for (const char* code : {"A", "B", "C", "D"})
        addGoods(*store, code, "X");
    // Fetches the four rows anew at each call, so the stored half of an update matches what the
    // store holds at that moment.
    const auto changes = [&](const std::function<void(int, StoredRow&)>& change) {
        std::vector<RowUpdate> updates;
        for (RecordNumber number = 1; number <= 4; ++number) {
            const StoredRow stored = *store->fetch("ZBOZI", number);
            StoredRow changed = stored;
            change(number, changed);
            updates.push_back({stored, changed});
        }
        return updates;
    };
    // Rows 1 and 3 move to group L, rows 2 and 4 to S, and row 4 also takes the new unique key E.
    // By group and then by number that reads A, C, B, E.
    store->updateRows("ZBOZI", changes([](int number, StoredRow& row) {
                          row.record.set(skupina, number % 2 ? "L" : "S").set(stav, number);
                          if (number == 4)
                              row.record.set(kod, "E");
                      }));
    EXPECT_EQ(codes(*store, {.tag = "SKUPINA", .limit = 9}), "A C B E");
    EXPECT_EQ(store->fetch("ZBOZI", 3)->record[stav], 3_d);

    const auto isDuplicate = failsAs(Reason::DuplicateKey, "(index KOD)");
    // Rows 3 and 4 both ask for Z, which no stored row has, so the clash arises only within the
    // set. Rows 1 and 2 would have taken 11 and 12 in STAV and must not keep them, although the
    // transaction goes on to commit.
    store->begin();
    EXPECT_THAT(
        [&] {
            store->updateRows(
                "ZBOZI", changes([](int number, StoredRow& row) {
                    row.record.set(stav, 10 + number).set(kod, number > 2 ? "Z" : row.record[kod]);
                }));
        },
        isDuplicate);
    store->commit();
    EXPECT_EQ(codes(*store, {.tag = "SKUPINA", .limit = 9}), "A C B E");
    EXPECT_EQ(store->fetch("ZBOZI", 1)->record[stav], 1_d);

    // The last update names row 9, which does not exist, while the first one is valid and carries
    // 99. With no transaction open, row 1 must still keep its 1.
    std::vector<RowUpdate> missing = changes([](int, StoredRow&) {});
    missing.back().stored.number = missing.back().changed.number = 9;
    missing.front().changed.record.set(stav, 99);
    EXPECT_THAT([&] { store->updateRows("ZBOZI", missing); }, failsAs(Reason::NoRow));
    EXPECT_EQ(store->fetch("ZBOZI", 1)->record[stav], 1_d);
}

/// A write, of a set or of one row, works out only the keys that a change can move: a piece of a formula
/// moves with the fields that it reads, and a raised piece may stay where its field changes.
TEST_P(EveryStore, UpdatesRowsUnderKeysOfFormulas) {
    for (const bool asOneWrite : {true, false}) {
        SCOPED_TRACE(asOneWrite ? "as one write" : "one row at a time");
        // Both passes work in the same store, so each needs a table of its own.
        const QString table = asOneWrite ? "REGALY" : "POLICE";
        TableDefinition shelves = goodsTable();
        shelves.name = table;
        // The sign + sorts before -, so B with 5 leads in ZNAK and A and C follow with 0. VELKE
        // raises the group, so a and A give the same piece.
        shelves.tags = {{"ZNAK", R"(IIF(STAV>0,"+","-")+KOD)"}, {"VELKE", "UPPER(SKUPINA)+KOD"}};
        store->create(shelves);
        for (const auto& [code, group, count] : {std::tuple("A", "b", 0), {"B", "a", 5}, {"C", "c", 0}})
            store->append(
                table, store->shape(table)->newRecord().set(kod, code).set(skupina, group).set(stav, count));
        EXPECT_EQ(codes(*store, {.tag = "ZNAK", .limit = 9}, table), "B A C");

        std::vector<RowUpdate> updates;
        // Row 1 goes from 0 to 3, which moves ZNAK from -A to +A and leaves VELKE alone. Row 2
        // changes a to A, which moves neither key. Row 3 takes group 0, which brings it to the
        // front of VELKE and leaves ZNAK alone.
        for (const auto& [number, group, count] : {std::tuple(1, "b", 3), {2, "A", 5}, {3, "0", 0}}) {
            const StoredRow stored = *store->fetch(table, number);
            StoredRow changed = stored;
            changed.record.set(skupina, group).set(stav, count);
            updates.push_back({stored, changed});
        }
        if (asOneWrite) {
            store->updateRows(table, updates);
        } else {
            for (const RowUpdate& update : updates)
                store->update(table, update.stored, update.changed);
        }
        EXPECT_EQ(codes(*store, {.tag = "ZNAK", .limit = 9}, table), "A B C");
        EXPECT_EQ(codes(*store, {.tag = "VELKE", .limit = 9}, table), "C B A");
        EXPECT_EQ(codes(*store, {.tag = "ZNAK", .range = KeyRange::startingWith("+"), .limit = 9}, table),
                  "A B");
        EXPECT_EQ(codes(*store, {.tag = "VELKE", .range = KeyRange::startingWith("A"), .limit = 9}, table),
                  "B");
    }
}

/// Many rows that a set write changes alike are written together, each key moved where the change moves it:
/// between pieces that stay, in text of the code page's upper half, and whole where a piece before it or the
/// piece itself varies in length.
TEST_P(EveryStore, MovesTheKeysOfManyRowsThatChangeAlike) {
    // In MISTO the group lies between a code and a sign that stay. In ZNAK the formula turns X
    // into YY. In KRATKE, TRIM gives one character for Č but two for řa, so the code behind it
    // shifts.
    const std::vector<TagDefinition> tagSets[] = {
        {{"MISTO", R"(KOD+SKUPINA+IIF(STAV>0,"+","-"))"},
         {"ZNAK", R"(KOD+IIF(SKUPINA="X","YY",SKUPINA)+KOD)"},
         {"SKUPINA", "SKUPINA"}},
        {{"PRED", R"(IIF(STAV>0,"+","-")+SKUPINA+KOD)"}, {"KRATKE", "TRIM(SKUPINA)+KOD"}},
    };
    constexpr int rows = 40;
    for (const std::vector<TagDefinition>& tags : tagSets) {
        SCOPED_TRACE(tags.front().name.toStdString());
        TableDefinition shelves = goodsTable();
        shelves.name = "R" + tags.front().name;
        shelves.tags = tags;
        store->create(shelves);
        // Codes run from Ž01 to Ž40. Odd rows hold 1 in STAV and even rows 0, so the sign differs
        // from row to row under the same change.
        for (int row = 1; row <= rows; ++row)
            store->append(shelves.name, store->shape(shelves.name)
                                            ->newRecord()
                                            .set(kod, QString("Ž%1").arg(row, 2, 10, QChar(u'0')))
                                            .set(skupina, "Č")
                                            .set(stav, row % 2));

        // Thirty-eight rows change alike. Row 7 takes another group, and row 9 also changes STAV
        // from 1 to 5, which keeps its + sign; neither may end up with the values of the rest.
        std::vector<RowUpdate> updates;
        for (int number = 1; number <= rows; ++number) {
            const StoredRow stored = *store->fetch(shelves.name, number);
            StoredRow changed = stored;
            changed.record.set(skupina, number == 7 ? "X" : "řa");
            if (number == 9)
                changed.record.set(stav, 5);
            updates.push_back({stored, changed});
        }
        store->updateRows(shelves.name, updates);

        const SharedShape shape = store->shape(shelves.name);
        for (int tag = 0; tag < std::ssize(tags); ++tag) {
            // Reading through the tag makes a lost key show as a missing row. The limit of 99 is
            // above the 40 rows, so it cannot hide one.
            const std::vector<StoredRow> read =
                store->read(shelves.name, {.tag = tags[tag].name, .limit = 99});
            ASSERT_EQ(std::ssize(read), rows);
            for (const StoredRow& row : read)
                EXPECT_EQ(row.key, shape->key(tag).of(row.record))
                    << tags[tag].name.toStdString() << row.number;
        }
        EXPECT_EQ(store->fetch(shelves.name, 9)->record[stav], 5_d);
    }
    // Literal texts check the first table's keys without help from the shape. The code is padded
    // to six characters, so row 9 has Ž09, three blanks, řa and +, while the even row 10 ends in
    // -.
    const auto found = [&](const QString& tag, const QString& key) {
        return codes(*store, {.tag = tag, .range = KeyRange::startingWith(encode(key)), .limit = 9},
                     "RMISTO");
    };
    EXPECT_EQ(found("MISTO", "Ž09   řa+"), "Ž09");
    EXPECT_EQ(found("MISTO", "Ž10   řa-"), "Ž10");
    EXPECT_EQ(found("ZNAK", "Ž07   YYŽ07"), "Ž07");
    EXPECT_EQ(found("SKUPINA", "Č"), "");
    EXPECT_EQ(found("SKUPINA", "X "), "Ž07");
}

TEST_P(EveryStore, AltersWholeOrNotAtAll) {
    // This row is deleted, yet its six-letter code must stop KOD from shrinking to 3 below; the
    // live codes B and C would fit.
    addGoods(*store, "DLOUHY", "A", true);
    addGoods(*store, "B", "A");
    addGoods(*store, "C", "A");
    changeGoods(*store, 2, [](StoredRow& row) { row.record.set(stav, 1234.56_d); });
    // Gives back a callable, so that an expectation can run the alteration and catch its failure.
    // It starts from goodsTable() each time, so no attempt carries over into the next.
    const auto altering = [&](const std::function<void(TableDefinition&)>& change) {
        return [&, change] {
            TableDefinition definition = goodsTable();
            change(definition);
            store->alter(definition);
        };
    };

    EXPECT_THAT(altering([](auto& table) { table.fields[0].width = 3; }), failsAs(Reason::Other, "KOD"));
    // 1234.56 needs more than five characters. The unique tag after it fails because the live rows
    // 2 and 3 are both in group A.
    EXPECT_THAT(altering([](auto& table) { table.fields[2].width = 5; }), failsAs(Reason::Other, "STAV"));
    EXPECT_THAT(altering([](auto& table) { table.tags[1].kind = TagKind::Candidate; }),
                failsAs(Reason::DuplicateKey));
    EXPECT_EQ(store->shape("ZBOZI")->definition(), goodsTable());

    // Fewer decimals take only numbers that keep all their digits.
    const auto fewerDecimals = altering([](auto& table) { table.fields[2].decimals = 1; });
    // Each number would lose a digit: -0.01 would become zero, and 1234567.89 has room in the
    // width but not in one decimal.
    for (const Decimal lost : {1234.56_d, -0.01_d, 1234567.89_d}) {
        changeGoods(*store, 2, [&](StoredRow& row) { row.record.set(stav, lost); });
        EXPECT_THAT(fewerDecimals, failsAs(Reason::Other, "ZBOZI nelze změnit kvůli záznamu číslo 2. Číslo " +
                                                              lost.toString().toStdString() +
                                                              " by se v poli STAV (N 10,1) zaokrouhlilo"));
        EXPECT_EQ(store->fetch("ZBOZI", 2)->record[stav], lost);
    }
    EXPECT_EQ(store->shape("ZBOZI")->definition(), goodsTable());
    changeGoods(*store, 2, [](StoredRow& row) { row.record.set(stav, 1234.50_d); });

    // The edits by index come before the insertion, which moves the fields up by one. The default
    // of NOVE is a formula, hence the quotes inside its text.
    altering([](TableDefinition& table) {
        table.fields[2].decimals = 1;
        table.fields[3] = FieldDefinition::parse("POPIS", "D");
        table.fields.insert(table.fields.begin(), {"NOVE", FieldType::Text, 3, 0, "'ano'"});
        table.tags[1] = {"STAV", "STAV"};
    })();
    EXPECT_EQ(codes(*store, {.tag = "STAV", .limit = 9}), "C B");
    EXPECT_EQ(store->fetch("ZBOZI", 2)->record[stav], 1234.5_d);
    // Rows that were there before the field get its default too, not a blank.
    EXPECT_EQ(store->fetch("ZBOZI", 2)->record.value("NOVE"), "ano");
}

TEST_P(EveryStore, RollsBackTheCatalogueToo) {
    addGoods(*store, "A");
    // ZBOZI is dropped and made again with another structure and no rows, so the rollback has to
    // restore its definition, its row and the comment together.
    store->begin();
    store->setComment("nová");
    store->create(goodsTable().named("JINA"));
    store->drop("ZBOZI");
    store->create({"ZBOZI", {FieldDefinition::parse("KOD", "I 3")}});
    EXPECT_EQ(store->rowCount("ZBOZI") + store->rowCount("JINA"), 0);
    store->rollback();

    EXPECT_EQ(store->shape("JINA"), nullptr);
    EXPECT_EQ(store->shape("ZBOZI")->definition(), goodsTable());
    EXPECT_EQ(codes(*store), "A");
    EXPECT_EQ(store->comment(), "");
}

TEST_P(EveryStore, ChangesOnlyTheVersionOfTheTableWritten) {
    store->create(goodsTable().named("JINA"));
    // The writes below go to ZBOZI: an append, one that is rolled back, and an alteration to the
    // same definition. Whatever relies on the version of JINA would be given up for nothing if one
    // of them moved it.
    const std::uint64_t untouched = store->version("JINA");
    const SharedShape shape = store->shape("JINA");

    addGoods(*store, "A");
    store->begin();
    addGoods(*store, "B");
    store->rollback();
    store->alter(goodsTable());
    store->catchUp();

    EXPECT_EQ(store->version("JINA"), untouched);
    EXPECT_EQ(store->shape("JINA"), shape);
}

TEST_P(EveryStore, CopiesKeepRecordNumbersAndDeletedRows) {
    store->setComment("SCROHB");
    // Odd rows stay live and even rows are deleted, so a copy that lost the deleted ones would
    // number the rest differently.
    inTransaction(*store, [&] {
        for (int i = 1; i <= 1100; ++i)
            addGoods(*store, QString::number(i), "", i % 2 == 0);
    });
    copyTable(*store, "ZBOZI", *store, "KOPIE");
    const std::unique_ptr<Store> copy = GetParam().create("ZALOHA\\");
    copyStore(*store, *copy);

    EXPECT_EQ(copy->comment(), "SCROHB");
    EXPECT_EQ(copy->shape("KOPIE")->definition(), goodsTable().named("KOPIE"));
    EXPECT_EQ(copy->rowCount("ZBOZI"), 1100);
    // Rows 502 and 500 are deleted, which leaves 501 and 499. Had the copy closed the gaps, row
    // 502 would hold code 1003.
    EXPECT_EQ(codes(*copy, {.backwards = true, .after = {{.number = 503}}, .limit = 2}, "KOPIE"), "501 499");
    EXPECT_THAT([&] { copyTable(*store, "ZBOZI", *copy, "KOPIE"); }, failsAs(Reason::TableExists));
}

TEST_P(EveryStore, HoldsASignOfLifeOnceUntilItIsReleased) {
    EXPECT_FALSE(store->signLives("_PRIHL01"));
    ASSERT_TRUE(store->tryHoldSign("_PRIHL01"));
    EXPECT_TRUE(store->signLives("_PRIHL01"));
    // Holding is not counted: a second attempt fails even in the store that holds the sign.
    EXPECT_FALSE(store->tryHoldSign("_PRIHL01"));
    EXPECT_FALSE(store->signLives("_PRIHL02"));

    store->begin();
    ASSERT_TRUE(store->tryHoldSign("_PRIHL02"));
    store->rollback();
    EXPECT_TRUE(store->signLives("_PRIHL02")) << "a sign is no part of a transaction";

    store->releaseSign("_PRIHL01");
    // Releasing again does nothing, and must not touch the sign held under the other name.
    store->releaseSign("_PRIHL01");
    EXPECT_FALSE(store->signLives("_PRIHL01"));
    EXPECT_TRUE(store->signLives("_PRIHL02"));
    EXPECT_TRUE(store->tryHoldSign("_PRIHL01"));

    // The empty name and names with a path, a dot or a blank are refused both when a sign is taken
    // and when it is only asked about.
    for (const char* name : {"", "../MAIN/_PRIHL01", "_PRIHL01.UID", "A B"}) {
        EXPECT_THAT([&] { store->tryHoldSign(name); }, failsAs(Reason::Other, "jméno")) << name;
        EXPECT_THAT([&] { store->signLives(name); }, failsAs(Reason::Other, "jméno")) << name;
    }
}

} // namespace
} // namespace tavelorn
