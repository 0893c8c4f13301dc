#pragma once

#include "platform/formula/routine.h"
#include "platform/values/name.h"

#include <QStringList>

#include <unordered_map>

namespace tavelorn {

/// A name was called that nothing is registered under.
class NotAvailable : public Error {
public:
    explicit NotAvailable(const QString& name);

    QString name;
};

/// Maps names to routines and classes, for formulas and for calls into a higher layer. Names ignore case;
/// registering one twice is an error. Each folder fills the registry in its module.cpp.
class Registry {
public:
    /// Any function or lambda; routine.h says how its arguments are converted.
    template <class Function>
    void routine(const QString& name, Function function) {
        addRoutine(name, makeRoutine(std::move(function)));
    }

    /// A routine that only computes a value from its arguments and from what it reads, so that a formula that
    /// a user typed may call it (Formula::typed). One that reaches a work area which an argument names asks
    /// checkReadable() first, as the tables' own functions do; one that evaluates a text that it is given
    /// compiles it as passedFormula().
    template <class Function>
    void valueRoutine(const QString& name, Function function) {
        addRoutine(name, makeRoutine(std::move(function)), true);
    }

    /// A window class, made from arguments of the listed types: names.window<sybott, QString>("sybott").
    template <class WindowClass, class... Arguments>
    void window(const QString& name) {
        addClass(name, makeRoutine([](Arguments... arguments) {
                     return WindowClass::template createForName<WindowClass>(std::move(arguments)...);
                 }));
    }

    /// Any other class: a function that returns the new object, or false when it refuses to make one.
    template <class Function>
    void objectClass(const QString& name, Function make) {
        addClass(name, makeRoutine(std::move(make)));
    }

    /// Adds a command that begins with the given words, such as "ACTIVATE POPUP". `run` gets the rest of the
    /// command's text, trimmed. The longest match wins, also over the language's own commands.
    void command(const QString& leadingWords, std::function<void(const QString& rest)> run);
    /// Gives another form to a command that a lower layer has added. `tryToRun` answers false to leave the
    /// text to the earlier forms. Throws NotAvailable.
    void commandForm(const QString& leadingWords, std::function<bool(const QString& rest)> tryToRun);

    bool hasRoutine(const QString& name) const;
    /// Registered by valueRoutine(), and hidden by no function of a loaded source file.
    bool isValueRoutine(NameId id) const;
    bool hasClass(const QString& name) const;
    /// In upper case and in order.
    QStringList routineNames() const;
    QStringList classNames() const;
    QStringList commandNames() const;

    /// Calls a function of a loaded source file or a routine. Throws NotAvailable.
    Value call(const QString& name, std::vector<Value> arguments = {}) const;
    /// The same; what the routine leaves in its reference parameters stays in `arguments`.
    Value callByReference(const QString& name, std::span<Value> arguments) const;
    /// The same for a caller that has the name's id at hand.
    Value callByReference(NameId id, const QString& name, std::span<Value> arguments) const;
    /// The new object, or false when the class refused. Throws NotAvailable.
    Value create(const QString& className, std::vector<Value> arguments = {}) const;
    /// Throws NotAvailable.
    void runCommand(const QString& leadingWords, const QString& rest) const;

    void clear();

private:
    struct Entry {
        QString name;
        std::shared_ptr<const Routine> routine;
        bool ofValues = false;
    };
    using Entries = std::unordered_map<NameId, Entry>;

    static void add(Entries& entries, const QString& name, Routine routine, bool ofValues = false);
    static QStringList namesOf(const Entries& entries);
    static Value run(const Entries& entries, NameId id, const QString& name, std::span<Value> arguments);

    void addRoutine(const QString& name, Routine routine, bool ofValues = false);
    void addClass(const QString& name, Routine make);

    Entries routines_;
    Entries classes_;
    Entries commands_;
};

/// The registry of this process.
Registry& registry();

} // namespace tavelorn
