#pragma once

#include "core/context/unit.h"
#include "platform/tables/rules.h"

#include <map>
#include <memory>
#include <set>

namespace tavelorn {

/// A delivery note that a save has made, and what it was made for.
struct DirectNote {
    QString key; ///< the location, or the location and the source document
    DocumentNumber doklad;
};

/// The units that writes have looked up by document, by module, unit number and firm; a unit that does not
/// exist is kept as none.
using KnownUnits = std::map<QString, std::optional<Unit>>;

/// What a writer tells MainIns, MainEdit and the database rules; docs/books.md says what each flag does.
/// The default is an ordinary write in the session's current unit.
struct WriteContext : WriteFlags {
    WriteContext() = default;
    explicit WriteContext(Unit unit, DocumentNumber doklad = {})
        : unit(std::move(unit)), doklad(std::move(doklad)) {}

    /// The unit that a new header is numbered in.
    std::optional<Unit> unit;
    /// The document that a new item is filed under.
    DocumentNumber doklad;
    /// A new header keeps the number that it brings, as a document made elsewhere under its own number does;
    /// everything else is as for a new header.
    bool keepsDocumentNumber = false;
    /// The document under whose number a refusal is logged, when that is not `doklad`.
    DocumentNumber logKey;
    /// Shared by the many writes of one run, whose rules would otherwise look up the same few units for
    /// every row. The run must not change units or their modules while it lends it.
    std::shared_ptr<KnownUnits> knownUnits;

    // Modes

    bool servisni_stav = false; ///< service mode: the row is stored as written, and only sums follow
    bool replica = false;       ///< a copy whose derived rows come with it: nothing follows
    bool upd_db_denik = false;  ///< the write stays out of the change journal

    // Keys

    bool Nemenit_cislopz = false;  ///< an item keeps its own key
    bool Kodovat_cislopz = false;  ///< a transfer row takes the two keys below
    bool Original_CisloPz = false; ///< an item keeps the request that it names
    QString kodujcislopz;
    QString kodujcislopr;
    QString docklic; ///< the row's key as the working copy has it
    QString inklic;  ///< the name of that key field

    // The working copies of the document being saved; null when there is none

    Cursor* inxali = nullptr; ///< its items, standing on the one being written
    Cursor* xsc = nullptr;    ///< its serial numbers
    Cursor* xkomp = nullptr;  ///< its components

    // Deliveries and invoicing

    bool primododat = false;                ///< the item is delivered at once
    std::vector<DirectNote> primedodaky;    ///< into one of these notes
    bool fakturovanoprimo = false;          ///< a direct item that keeps its key and is delivered so
    QString DL_JECISLOUC;                   ///< the only invoice item whose waiting rows a delivery takes
    bool Neaktualizovat_MnozUC = false;     ///< the invoiced sums are written as given
    bool _neukladej_importovane_sn = false; ///< `xsc` is ignored

    // Posting

    QString roucetskl;             ///< the row's stock account
    QString roucetznc;             ///< and its counter account
    bool douctovaniskladu = false; ///< stock is being re-posted: changed values only rewrite their lines
    /// Whether documents are posted; left out, it is as the session says.
    std::optional<bool> g_uconline;
    /// Where the writer gathers the production orders whose material the write drew again, so that it
    /// costs them anew; null when the writer does not.
    std::shared_ptr<std::set<DocumentNumber>> redrawnProductions;
};

/// For the rows that the program itself supplies: nothing follows from them, and they stay out of the
/// journal.
inline WriteContext asSupplied() {
    WriteContext context;
    context.replica = true;
    context.upd_db_denik = true;
    return context;
}

} // namespace tavelorn
