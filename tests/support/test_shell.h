#pragma once

#include "support/test_firm.h"
#include "support/user.h"

namespace tavelorn {

/// The whole program, run by its real start program on a copy of the test installation:
///
///     TestShell shell;
///     shell.logIn().choose("Nápověda", "O aplikaci");
class TestShell : public TestInstallation {
public:
    TestShell();

    /// Starts the program with a command line. It then stands in the login window.
    User& start(const QStringList& arguments = {});
    /// Starts it, unless it has been started, and fills in the login window.
    User& logIn(const QString& name = "spravce", const QString& password = "trimola");
    bool isRunning() const { return running_; }

private:
    bool running_ = false; // the program's side writes it, so it must outlive the user

public:
    User user;
};

} // namespace tavelorn
