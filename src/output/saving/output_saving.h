#pragma once

#include "ui/windows/mainform.h"

#include <vector>

namespace tavelorn {

/// A kind of file that the save-output window writes.
struct OutputKind {
    QString caption;
    /// The routine that writes a kind of a group, called by name with the file name.
    QString code;
    QString extension;
};

/// The kinds that rows of the value lists give a group: every row whose list name begins with the group
/// name, in the order of the list's tag, with the caption POPIS, the routine KOD and the extension KOMENT.
/// A kind whose routine this version lacks is left out; a group name longer than a list name finds none.
std::vector<OutputKind> groupOutputKinds(const QString& group);

/// The name with the extension in place of its own, or with the extension added when its file part has
/// none; an empty name stays empty.
QString withExtension(const QString& name, const QString& extension);

/// "Uložení výstupu" (`mainexport`): the user chooses the kind of file and its name, and the window writes
/// the rows of the caller's alias into it. It is made with the window's name, the alias of the rows, the
/// group of the caller's own kinds and the caller's report generator (either may be empty). Shown, it
/// waits as a modal window does.
class mainexport : public mainform {
public:
    mainexport(QString name, QString alias, QString group, QString generator);

    /// The Save-As dialog, starting in the user's export folder (".\<..").
    void vyber();
    /// Writes the file ("\<Uložit"); the window closes once it is written.
    void ulozit();

    /// The kind table: the group's kinds first.
    const std::vector<OutputKind>& druhyexportu() const { return druhyexportu_; }
    /// The file that the last save wrote; a kind's routine may choose its own name beside the one given.
    const QString& written() const { return written_; }

private:
    Layout layout() override;
    bool init() override;
    void whenClosed() override;

    void chooseKind();
    const OutputKind* chosenKind() const;
    bool writeGroupKind(const OutputKind& kind, const QString& target);

    QString aktsoubor; ///< alias of the rows to save
    QString zdroj;     ///< the calling report generator
    QString group_;
    QString puvali; ///< the caller's selected alias
    std::vector<OutputKind> druhyexportu_;
    int exptyp = 0;          ///< the chosen row of the kind table, from 0
    QString typexp;          ///< its code
    QString pripona = "DBF"; ///< its extension
    QString jmeno;           ///< the file to write
    QString written_;
};

} // namespace tavelorn
