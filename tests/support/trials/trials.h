#pragma once

#include <QStringList>

#include <functional>
#include <map>
#include <ostream>
#include <string>

namespace tavelorn {

/// A kind of store that the trials run on. `adopt` moves the stores of the installation in the start folder
/// to it, closing and opening again what this process has open, before any other process of the trial opens
/// them. Its stores must call checkWriteFault() (store_support.h) in each append and update.
struct TrialStore {
    std::string name;
    std::function<void()> adopt;
    /// Why the trials cannot run on it on this machine; empty when they can.
    std::function<QString()> absence = [] { return QString(); };
    /// Its stores are on a database server, whose disk fills by what the server answers.
    bool onServer = false;
    /// Shuts its server down as an administrator would, ending every connection ("pause"), starts it again
    /// ("resume"), or both ("restart"). Empty for stores in files.
    std::function<void(const QString& verb)> controlServer;
};

std::vector<TrialStore> trialStores();
void PrintTo(const TrialStore& store, std::ostream* out);
/// Where the tests' database server keeps its data and its address.
QString trialServerFolder();
/// Runs tools/test-server with this verb on the server in that folder, such as "start" for a run without
/// ctest. Throws Error when it fails, or when it has not ended in a few minutes.
void runTestServer(const QString& verb, const QString& folder);

/// A database server for one trial alone, which it may take away without troubling the tests that share
/// the other: started for this scope beside that one, and removed after.
class OwnServer {
public:
    OwnServer();
    ~OwnServer();
    OwnServer(const OwnServer&) = delete;
    OwnServer& operator=(const OwnServer&) = delete;

    TrialStore store;
};

/// What a trial found: each fault names the moment or write at which it was first seen.
struct TrialReport {
    QStringList faults;
    /// Figures for the bench, by name.
    std::map<std::string, double> figures;
};

/// Several processes sell the same few items, buy them now and then and pay the same invoices, each for that
/// long. None may stop answering, none may end without a done save, and the books must stay sound.
TrialReport tradeTogether(const TrialStore& store, int processes, int seconds, unsigned seed);

/// A process that keeps saving documents is killed at that many random moments. Each time the books must be
/// sound, the next login of its user must work and whatever it had locked must be free.
TrialReport killWhileSaving(const TrialStore& store, int kills, unsigned seed);

/// A process that saves a transfer, an assembly or the release of a production order is killed at write N
/// of the save, for every N that it makes or for `sample` of them of each. The books must then be sound,
/// and the next login's save of the same document must finish its work: every stored item moved,
/// delivered and costed.
TrialReport killWhileSavingStock(const TrialStore& store, int sample, unsigned seed);

/// A process that carries the unfinished production, service and orders of a closed year into a new next
/// firm is killed at write N of the carry-overs, for every N or for `sample` of them. The closed year must
/// stay sound, and the next login's run of the same carry-overs must leave the next firm whole, as one run
/// leaves it.
TrialReport killWhileCarryingOver(const TrialStore& store, int sample, unsigned seed);

/// Saves one invoice again and again, each time with write number N failing, for every N that its save
/// makes; with `sample` above 0, for only that many of them, picked by the seed. What the user was told is
/// judged after each save, the whole books after every few.
TrialReport failEachWrite(const TrialStore& store, int sample, unsigned seed);

/// Saves a route statement of a loading and a machine's visit again and again, each time with write number
/// N failing, for every N that its save makes or for `sample` of them. Each line must be stored whole with
/// its goods and the machine's counter, or not at all and told; the window's save again must then store
/// each line once. At each failing write the user answers both ways: once staying and saving again, and once,
/// with another statement, closing the window without the lines that were not saved, which must leave each
/// line whole or not stored.
TrialReport failEachWriteOfAStatement(const TrialStore& store, int sample, unsigned seed);

/// A process that saves such a statement is killed at write N of the save, for every N or for `sample` of
/// them. The books must then be sound, each line whole or not stored, and the next login's save of the
/// statement, opened again, must store each line once.
TrialReport killWhileSavingAStatement(const TrialStore& store, int sample, unsigned seed);

/// Saves the card plant's punching window's figures of an order again and again, each time with write
/// number N failing, for every N that its save makes or for `sample` of them; and kills a process that
/// saves them at write N. The save must be stored whole or not at all, and its save again stores it once.
TrialReport failEachWriteOfAPunching(const TrialStore& store, int sample, unsigned seed);
TrialReport killWhileSavingAPunching(const TrialStore& store, int sample, unsigned seed);

/// Saves a drawing of the wire works as its page saves it, the statement row with its production order,
/// again and again, each time with write number N failing, for every N that its save makes or for `sample`
/// of them; and kills a process that saves one at write N. The row must be stored with its order and the
/// stock that the order moves, or nothing of it, and its save again stores it once.
TrialReport failEachWriteOfAWireStatement(const TrialStore& store, int sample, unsigned seed);
TrialReport killWhileSavingAWireStatement(const TrialStore& store, int sample, unsigned seed);

/// A process saves invoices on a disk that has no room, or room for only part of the save, then with room
/// again.
TrialReport fillTheDisk(const TrialStore& store);

/// Saves an invoice as its window does while the server is restarted at write N of the save, for every N
/// that it makes or for `sample` of them; once coming back at once, and once only after the save has ended
/// and been tried again. The user must be told that the connection was lost, and the same open document
/// must then save whole, still locked for this login.
TrialReport restartTheServer(const TrialStore& store, int sample, unsigned seed);

/// A network namespace whose link to this host drops a share of the packets each way, for a client of the
/// exchange trial. Made for this scope by root, with ip and nft; removed after.
class LossyLink {
public:
    explicit LossyLink(int droppedPercent);
    ~LossyLink();
    LossyLink(const LossyLink&) = delete;
    LossyLink& operator=(const LossyLink&) = delete;

    /// Why it could not be made; empty when it was.
    QString absence() const { return absence_; }
    /// This host's address as a program inside sees it.
    QString hostAddress() const { return host_; }
    /// The program with its arguments, as `ip` runs it inside: the program and the arguments to start.
    std::pair<QString, QStringList> inside(const QString& program, const QStringList& arguments) const;

private:
    bool run(const QString& program, const QStringList& arguments);

    QString name_, host_, absence_;
};

/// So many clients, each in an installation of its own, enter invoices and save them through one exchange
/// server for that long; the server is killed halfway and started again. With `lossy`, the last client is
/// on that link. No document may be lost, stored twice or in part, each one told saved must be on the server
/// as it was told, and the server's books must be sound.
TrialReport saveThroughOneServer(int clients, int seconds, unsigned seed, const LossyLink* lossy);

} // namespace tavelorn
