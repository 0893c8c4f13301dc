#pragma once

#include "platform/formula/routine.h"

#include <QHash>
#include <QStringList>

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

    bool hasRoutine(const QString& name) const;
    bool hasClass(const QString& name) const;
    /// In upper case and in order.
    QStringList routineNames() const;
    QStringList classNames() const;

    /// Calls a function of a loaded source file or a routine. Throws NotAvailable.
    Value call(const QString& name, std::vector<Value> arguments = {}) const;
    /// The same; what the routine leaves in its reference parameters stays in `arguments`.
    Value callByReference(const QString& name, std::span<Value> arguments) const;
    /// The new object, or false when the class refused. Throws NotAvailable.
    Value create(const QString& className, std::vector<Value> arguments = {}) const;

    void clear();

private:
    void addRoutine(const QString& name, Routine routine);
    void addClass(const QString& name, Routine make);

    QHash<QString, Routine> routines_;
    QHash<QString, Routine> classes_;
};

/// The registry of this process.
Registry& registry();

} // namespace tavelorn
