#pragma once

#include "platform/formula/formula.h"

namespace tavelorn {

struct Source;

/// Loads an administrator's source file for a scope. While it lives, formulas and Registry::call() find its
/// functions, before those of files loaded earlier and before registered routines.
///
///     SourceFile hooks(row[syedit::validsoub]);
///     registry().callByReference(row[syedit::validfc], arguments);
///
/// A function that does not compile fails when it is called; the others of its file work.
class SourceFile {
public:
    /// Reads the file in code page 1250, and compiles it if it has changed. Throws Error when it cannot be
    /// read.
    explicit SourceFile(const QString& path);
    /// Of a text that is not in a file; `name` is for error messages.
    SourceFile(const QString& name, const QString& text);
    SourceFile(const SourceFile&) = delete;
    SourceFile& operator=(const SourceFile&) = delete;
    ~SourceFile();

    /// The file that a path means: one without an extension gets ".PRG".
    static QString fullName(const QString& path);
    static bool exists(const QString& path);

    /// In upper case, in the order of the file.
    QStringList functionNames() const;
    /// The names that its functions call and that neither the language nor the file has.
    QStringList calledRoutines() const;
    /// Throws the FormulaError of the first function that does not compile.
    void check() const;

private:
    std::shared_ptr<const Source> source_;
};

} // namespace tavelorn
