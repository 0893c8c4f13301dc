#pragma once

#include "output/saving/standard_kinds.h"
#include "ui/windows/mainform.h"

#include <vector>

namespace tavelorn {

/// The kinds that rows of the value lists give a group: every row whose list name begins with the group
/// name, in the order of the list's tag, with the caption POPIS, the routine KOD and the extension KOMENT.
/// A kind whose routine this version lacks is left out; a group name longer than a list name finds none.
std::vector<OutputKind> groupOutputKinds(const QString& group);

/// The name with the extension in place of its own, or with the extension added when its file part has
/// none; an empty name stays empty.
QString withExtension(const QString& name, const QString& extension);

/// "Uložení výstupu" (`mainexport`): the user chooses the kind of file, its name and its code page, and the
/// window writes into it the rows of the grid that last had the focus (`ggrid`), one column for each of the
/// grid's, as the grid shows them. It is made with the window's name, the alias of the rows, the group of
/// the caller's own kinds and the caller's report generator (either may be empty). Shown, it waits as a
/// modal window does.
class mainexport : public mainform {
public:
    mainexport(QString name, QString alias, QString group, QString generator);

    /// The Save-As dialog, starting in the user's export folder (".\<..").
    void vyber();
    /// The code page of the output ("Změna \<kódování").
    void koduj();
    /// Writes the file ("\<Uložit"); the window closes once it is written.
    void ulozit();

    /// The kind table: the group's kinds first, then the standard ones.
    const std::vector<OutputKind>& druhyexportu() const { return druhyexportu_; }
    /// The file that the last save wrote; a kind's routine may choose its own name beside the one given.
    const QString& written() const { return written_; }

private:
    Layout layout() override;
    bool init() override;
    void whenClosed() override;

    void chooseKind();
    const OutputKind* chosenKind() const;
    bool isGroupKind() const { return exptyp < groupKinds_; }
    bool writeGroupKind(const OutputKind& kind, const QString& target);
    void writeStandardKind(const OutputKind& kind, const QString& target);
    void tellWritten() const;
    bool mailsOutput() const;
    bool mail(const QString& target, bool temporary);

    QString aktsoubor; ///< alias of the rows to save
    QString zdroj;     ///< the calling report generator
    QString group_;
    QString puvali; ///< the caller's selected alias
    std::vector<OutputKind> druhyexportu_;
    int groupKinds_ = 0;
    int exptyp = 0;                 ///< the chosen row of the kind table, from 0
    QString typexp;                 ///< its code
    QString pripona = "DBF";        ///< its extension
    QString jmeno;                  ///< the file to write
    int kodovani = runningCodePage; ///< of the output; 0 converts nothing
    QString oddel = ",";            ///< the separator of the delimited text
    bool email = false;             ///< mail the file once it is written
    QString written_;
};

} // namespace tavelorn
