#pragma once

#include "exchange/documents/import_run.h"

namespace tavelorn {

/// Reads an exchange file into the firm: documents, after the check that they continue what was received
/// before. Answers whether nothing was refused and something was applied.
bool importDocuments(Database& firm, const ImportOptions& options);

/// The same import, telling how it went: what it stored and what it refused.
ImportRun importExchangeFile(Database& firm, const ImportOptions& options);

/// Whether the user may add or change the documents of at least one unit, without which an import could
/// write nothing that they may write; each document is still asked for by the rights of its own unit.
bool SMIIMPDOKL();

/// The menu's form, IMPORT(file, log, verify, mail, check, keep numbers): a file dialog when the file is not
/// given or missing. Refused, after telling the user, when SMIIMPDOKL() is false.
bool IMPORT(const QString& file, const QString& log, const Value& verify, const Value& mail,
            const Value& check, const Value& keepNumbers);

/// The file given when it exists, else the one that the user picks in a file dialog with the title, which
/// starts in the user's import folder; nothing when the user picks none.
std::optional<QString> chooseImportFile(const QString& given, const QString& title,
                                        const QString& extensions);

/// The sequence check (OVERIMPORT): every sending unit's documents follow those received from it before.
/// Answers false when the user or the rights refuse the file.
bool OVERIMPORT(ImportRun& run, const QByteArray& file, int start);

} // namespace tavelorn
