#pragma once

#include <QStringList>

#include <vector>

namespace tavelorn {

/// Text that may name other things: a source file, or a formula of a shipped row.
struct Passage {
    enum Kind { Source, Formula, Command };

    Kind kind;
    QString text;
    QString place; ///< where a developer finds it
};

/// A name that the program or its data relies on.
struct Mention {
    enum Kind { Routine, Class, Table, Tag, View, Popup, Message, Right };

    Kind kind;
    QString name; ///< a tag is "SKSTLO.KOD", a message "SYSTEM 107"
    QString place;

    /// In the open firm, with the whole program registered.
    bool exists() const;
    /// What a developer has to add when it does not.
    QString remedy() const;
};

/// The files of src/, without their comments.
std::vector<Passage> sourceFiles();
/// The formulas and commands in the rows of the installation and of the open firm.
std::vector<Passage> shippedFormulas();

/// All that those name by a constant, and what the rows name in fields of their own. Of the routines and
/// classes in formulas only the missing ones are sure to be listed.
std::vector<Mention> allMentions();

/// The names of docs/not-yet-built.txt.
QStringList notYetBuilt();

} // namespace tavelorn
