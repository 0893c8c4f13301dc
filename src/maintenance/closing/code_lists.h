#pragma once

#include <QString>

namespace tavelorn {

class CarryOver;
class Database;

// The carry-overs of code lists, which the formulas UZPLNIT of the open firm's registry SYSPRS00 call with
// the tables that they carry. Each can run again: what the next firm has already it keeps, unless the open
// firm changed that row later, where a routine says so.

/// Evaluates the carry-over formula of every registry row of the open firm (PRENESCISL). The formulas see
/// the folders as _oldcesta and _novacesta, and the next firm's number as _novefino.
void PRENESCISL(const CarryOver& frame);

/// Replaces the rows of the next firm's table by those of the open firm's (APPESOUB).
void APPESOUB(const QString& table, Database& old, Database& next);
/// Merges the open firm's rows into the next firm's by the key of `tag` (APPESOUBKONTR): a missing row is
/// added, and one that the open firm changed later (DATOPRA) overwrites the next firm's, but for its NRREC
/// and the `excluded` fields ("CENA1,CENA2"). Without such a tag nothing happens.
void APPESOUBKONTR(const QString& table, Database& old, Database& next, const QString& tag,
                   const QString& excluded);
/// Carries the dated rows of each code of the next firm's `codeList` (APPESOUBLAST): those from the next
/// period's first day on as they are, and the latest earlier one moved to that day. `key` is a formula over
/// the code list that gives the leading part of `tag` in the dated table.
void APPESOUBLAST(const QString& codeList, const QString& dated, Database& old, Database& next,
                  const QString& key, const QString& dateField, const QString& tag);
/// The same for the price rows of each item of the next firm's item table, by currency and unit, leaving
/// out cancelled prices (APPELASTCENY).
void APPELASTCENY(const QString& items, const QString& prices, Database& old, Database& next);

/// APPESOUBKONTR for the table of that stem of every unit of the module in the next firm (ZPRACJEDNCISL).
void ZPRACJEDNCISL(const QString& module, const QString& stem, Database& old, Database& next,
                   const QString& tag, const QString& excluded);
/// APPESOUBLAST likewise (ZPRACJEDNLASTCISL).
void ZPRACJEDNLASTCISL(const QString& module, const QString& codeListStem, const QString& stem, Database& old,
                       Database& next, const QString& tag, const QString& key, const QString& dateField);
/// APPELASTCENY likewise (ZPRACJEDNCSCI).
void ZPRACJEDNCSCI(const QString& module, const QString& itemStem, const QString& priceStem, Database& old,
                   Database& next);

/// Adds the partners of every partner unit that the next firm lacks, with their turnovers at zero
/// (ZPRACPRTN). A partner that the next firm has keeps what it has there.
void ZPRACPRTN(const CarryOver& frame);

} // namespace tavelorn
