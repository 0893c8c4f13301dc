#pragma once

#include <QStringList>

#include <optional>

namespace tavelorn {

/// A source file of hook functions, in which each function that EditFc() wrote stands in a block:
///
///     ********** KONTRSLEVA START ******************
///     ***                                        ***      "*** EDIT ***" while somebody edits it
///     *** MODIFIKOVAL:NOVAK                      ***
///     *** VERZE      :   2                       ***
///     *** AUTOR      :NOVAK           16.03.2026 ***
///     ***                                        ***
///     **********************************************
///
///     the body
///     ********** KONTRSLEVA KONEC ******************
///
/// Workstations take turns at changing the file, and each change replaces it whole, so a hook that runs
/// meanwhile never finds its function missing. A failure throws and leaves the file as it was.
class HookFile {
public:
    struct Function {
        QString body;
        QString version;
        /// Who has it open, when it could not be taken.
        std::optional<QString> editedBy;
    };

    /// Creates the file when it is missing.
    HookFile(const QString& path, const QString& function, const QString& user);

    /// The function's name as its block has it: in capitals, and cut or padded to ten characters.
    const QString& blockName() const { return name_; }

    /// Marks the function as being edited, unless it is so already. Nothing when the file lacks it.
    std::optional<Function> TakeFc();
    /// Clears the mark.
    void UnLockFc();
    /// Writes a free block at the end of the file, in place of the function's old one. With `keepOld` that
    /// goes to the backup file first.
    void AppendFc(const QString& body, int version, bool keepOld);

private:
    struct Block {
        qsizetype start = 0, end = 0; // of its lines; `end` is past the last
    };

    std::optional<Block> LookFc(const QStringList& lines) const;
    void DelFc(QStringList& lines, bool keepOld) const;
    QString boundary(const QString& word) const;

    QString path_;
    QString name_;
    QString user_; // padded
};

} // namespace tavelorn
