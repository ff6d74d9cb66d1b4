/*
 * Keeps the worklist, the DeviceID-to-IMEI bindings and the unit records in one SQLite file or
 * PostgreSQL database. Open connects and brings the schema up to date, and the other calls need it
 * to have succeeded. A unit goes through Reserve, which picks its worklist row, MarkKeySent, which
 * notes that the row's key goes out, and Finish, which settles the row and writes the record in
 * one transaction. ClaimOwner and ReleaseStale deal with rows that an earlier run left reserved.
 * The methods share one named Qt connection, so a step that fails inside a transaction has to roll
 * it back before the next call.
 */
#include "StationDb.h"

#include <QCryptographicHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <QUrlQuery>
#include <QVariant>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "Message.h"
#include "DbFile.h"
#include "TrafficLog.h"

namespace {

// How long a statement waits for another connection's SQLite lock before it fails. EnableWal keeps
// to the same limit with a loop of its own.
constexpr int BusyTimeoutMs = 15000;

// The length is passed along, so a text with a zero byte inside is converted whole.
QString Q(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// NULL and the empty text read alike. Finish stores empty optional texts as NULL, and through this
// they come back empty.
std::string S(const QVariant& value)
{
    return value.isNull() ? std::string() : value.toString().toStdString();
}

// These texts are stored. They must match the CHECKs on record.result and the condition in
// NoteLabel, and ResultOf must read back the same ones.
const char* ResultText(RunResult result)
{
    switch (result) {
    case RunResult::Succeeded: return "成功";
    case RunResult::Stopped: return "已停止";
    default: return "失败";
    }
}

// A text it does not know reads as failed, so an odd row is never taken for a passed unit.
RunResult ResultOf(const std::string& text)
{
    if (text == "成功")
        return RunResult::Succeeded;
    return text == "已停止" ? RunResult::Stopped : RunResult::Failed;
}

// None has the empty code, which is also the default of the row_fate column.
const char* FateCode(RowFate fate)
{
    switch (fate) {
    case RowFate::Used: return "used";
    case RowFate::Returned: return "returned";
    case RowFate::Burnt: return "burnt";
    case RowFate::Kept: return "kept";
    default: return "";
    }
}

// Searches through FateCode, so each code is written in one place. A new fate has to join this
// list too, or it reads back as None.
RowFate FateOf(const std::string& code)
{
    for (RowFate f : {RowFate::Used, RowFate::Returned, RowFate::Burnt, RowFate::Kept})
        if (code == FateCode(f))
            return f;
    return RowFate::None;
}

// Settings as "NAME=value" lines; the values hold no line ends (they would
// break the command framing and are refused on import).
std::string JoinSettings(const std::vector<std::pair<std::string, std::string>>& settings)
{
    // A=1 and B=2 become "A=1\nB=2\n". Import compares this text, so the same settings in another
    // order count as different.
    std::string text;
    for (const auto& [name, value] : settings)
        text += name + "=" + value + "\n";
    return text;
}

// The first '=' ends the name, so a value may hold more of them: "A=1=2" gives the name A and the
// value "1=2". A line without '=' is dropped.
std::vector<std::pair<std::string, std::string>> SplitSettings(const std::string& text)
{
    std::vector<std::pair<std::string, std::string>> settings;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(start, end - start);
        const size_t eq = line.find('=');
        if (eq != std::string::npos)
            settings.emplace_back(line.substr(0, eq), line.substr(eq + 1));
        // Without a last line end, this puts start one past the size, which ends the loop.
        start = end + 1;
    }
    return settings;
}

// The schema of each version, as the steps from the one before. The id column's
// type is the only difference between the two databases.
std::vector<std::vector<std::string>> Migrations(bool postgres)
{
    // Both forms number the rows by themselves, so the inserts name no id.
    const std::string id = postgres ? "BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY" : "INTEGER PRIMARY KEY";
    // The place in this list is the version a step leads to. Databases in use have run the earlier
    // steps and will not run them again, so a change of the schema needs a new entry and a higher
    // SchemaVersion. The CHECKs tie columns together: a row has an owner exactly while it is
    // reserved, so state and owner change in one UPDATE, and a record names a binding exactly when
    // it succeeded. One IMEI may have several DeviceIDs, which is why binding_imei is not unique.
    return {
        {
            "CREATE TABLE schema_version (version INTEGER NOT NULL)",
            "INSERT INTO schema_version (version) VALUES (0)",
        },
        {
            "CREATE TABLE worklist ("
            " id " + id + ","
            " device_id TEXT NOT NULL UNIQUE,"
            " device_key TEXT NOT NULL,"
            " settings TEXT NOT NULL DEFAULT '',"
            " state TEXT NOT NULL DEFAULT 'free' CHECK (state IN ('free', 'reserved', 'used', 'burnt')),"
            " owner TEXT,"
            " key_sent INTEGER NOT NULL DEFAULT 0,"
            " imei TEXT,"
            " changed_at TEXT,"
            " CHECK ((state = 'reserved') = (owner IS NOT NULL)))",
            // A DeviceID is bound to one IMEI, for good: every successful record
            // must name its binding.
            "CREATE TABLE binding ("
            " device_id TEXT PRIMARY KEY REFERENCES worklist (device_id),"
            " imei TEXT NOT NULL,"
            " bound_at TEXT NOT NULL,"
            " UNIQUE (device_id, imei))",
            "CREATE INDEX binding_imei ON binding (imei)",
            "CREATE TABLE record ("
            " id " + id + ","
            " time TEXT NOT NULL,"
            " station TEXT NOT NULL,"
            " slot TEXT NOT NULL,"
            " port TEXT NOT NULL,"
            " imei TEXT,"
            " device_id TEXT,"
            " worklist_id BIGINT,"
            " result TEXT NOT NULL CHECK (result IN ('成功', '失败', '已停止')),"
            " row_fate TEXT NOT NULL DEFAULT '',"
            " failed_number INTEGER,"
            " failed_command TEXT,"
            " reason TEXT,"
            " seconds DOUBLE PRECISION NOT NULL,"
            " project_sha256 TEXT,"
            " project_name TEXT,"
            " tool_version TEXT,"
            " info TEXT,"
            " key_sha256 TEXT,"
            " bound_device_id TEXT,"
            " bound_imei TEXT,"
            " CHECK ((result = '成功') = (bound_device_id IS NOT NULL AND bound_imei IS NOT NULL)),"
            " CHECK (bound_device_id IS NULL OR (bound_device_id = device_id AND bound_imei = imei)),"
            " FOREIGN KEY (bound_device_id, bound_imei) REFERENCES binding (device_id, imei))",
        },
    };
}

// Qt's connection names are shared by the whole process, and adding one that exists replaces that
// connection. The count gives each StationDb its own name, from station-1 on, and is atomic
// because slots run on several threads.
std::atomic<int> connectionCount{0};

} // namespace

StationDb::StationDb() : name_("station-" + std::to_string(++connectionCount)) {}

// Also right for an object that was never opened: the lookup then gives an invalid handle and
// there is nothing to close.
StationDb::~StationDb()
{
    ownerLock_.reset();
    {
        // The handle lives in its own block because removeDatabase needs every copy of it gone.
        // The false keeps the lookup from opening the connection.
        QSqlDatabase db = QSqlDatabase::database(Q(name_), false);
        if (db.isValid())
            db.close();
    }
    QSqlDatabase::removeDatabase(Q(name_));
}

// The two a person can act on in words, the driver's text beside them.
Message StationDb::ErrorText(const QSqlError& error) const
{
    const std::string text = error.text().toStdString();
    const QString code = error.nativeErrorCode();
    // SQLite's extended codes keep the primary one in their low byte.
    const int sqlite = postgres_ ? 0 : code.toInt() & 0xFF;
    // 8 is SQLITE_READONLY and 25006 PostgreSQL's SQLSTATE for a read-only transaction. The
    // extended SQLite code 1032, for example, is 4 * 256 + 8 and so gives 8. With PostgreSQL the
    // number is held at 0, so that the low byte of an SQLSTATE cannot match by chance.
    if (sqlite == 8 || code == QStringLiteral("25006"))
        return CoreText("数据库只读：%1（%2）", {ShownDbTarget(target_), text});
    // SQLITE_FULL, and disk_full in PostgreSQL.
    if (sqlite == 13 || code == QStringLiteral("53100"))
        return CoreText("磁盘已满：%1（%2）", {ShownDbTarget(target_), text});
    return Verbatim(text);
}

// Binds no values, so it is for SQL made of fixed texts and numbers. Texts from units, sheets or
// settings go through prepare and bindValue in the methods below.
Result<> StationDb::Exec(const std::string& sql)
{
    QSqlQuery q(QSqlDatabase::database(Q(name_), false));
    if (q.exec(Q(sql)))
        return {};
    return Fail(ErrorText(q.lastError()));
}

// SQLite takes the write lock at the start, so that two writers queue on the
// busy timeout instead of one failing when it upgrades its read.
Result<> StationDb::Begin()
{
    // QSqlDatabase::transaction() would send a plain BEGIN to SQLite, so the statement is sent as
    // text.
    return Exec(postgres_ ? "BEGIN" : "BEGIN IMMEDIATE");
}

Result<> StationDb::Commit()
{
    return Exec("COMMIT");
}

// After a failed step its reason is the one told, not the rollback's.
void StationDb::Rollback()
{
    static_cast<void>(Exec("ROLLBACK"));
}

// For leaving a transaction after a failed step; without the rollback the connection would keep
// its locks. The caller builds the reason first, so the query's error is read before ROLLBACK
// runs.
Failure StationDb::RolledBack(Message why)
{
    Rollback();
    return Fail(std::move(why));
}

// postgres_ and target_ are set before anything can fail, because ErrorText and the later steps
// read them. The order after that matters too: connect, set up SQLite, then the schema.
Result<> StationDb::Open(const std::string& target)
{
    postgres_ = IsPostgresUrl(target);
    target_ = target;
    // The handle is invalid when Qt has no plugin for the driver, which is told apart from a
    // database that does not open.
    QSqlDatabase db = QSqlDatabase::addDatabase(postgres_ ? QStringLiteral("QPSQL") : QStringLiteral("QSQLITE"), Q(name_));
    if (!db.isValid())
        return Fail(CoreText("没有 %1 的 Qt SQL 驱动（%2）", {postgres_ ? "PostgreSQL" : "SQLite",
                                                            postgres_ ? "libqt6sql6-psql" : "libqt6sql6-sqlite"}));
    if (postgres_) {
        const QUrl url(Q(target));
        // A host given in the query wins over the one in the URL's authority, so "?host=/tmp" can
        // name a socket directory, which has no place there. It is then taken out, so that it is
        // not passed again among the options.
        QUrlQuery query(url);
        db.setHostName(query.hasQueryItem(QStringLiteral("host")) ? query.queryItemValue(QStringLiteral("host"))
                                                                  : url.host());
        query.removeAllQueryItems(QStringLiteral("host"));
        // port() is -1 when the URL has none, and the driver's default then stays.
        if (url.port() > 0)
            db.setPort(url.port());
        // Drops the leading slash: "/station" names the database "station".
        db.setDatabaseName(url.path().mid(1));
        db.setUserName(url.userName());
        db.setPassword(url.password());
        QStringList options;
        // What is left of the query goes to the driver as options:
        // "sslmode=require&connect_timeout=5" becomes "sslmode=require;connect_timeout=5".
        for (const auto& [key, value] : query.queryItems(QUrl::FullyDecoded))
            options << key + QLatin1Char('=') + value;
        db.setConnectOptions(options.join(QLatin1Char(';')));
    } else {
        db.setDatabaseName(Q(target));
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(BusyTimeoutMs));
    }
    const auto fail = [&](const Message& why) {
        return Fail(CoreText("无法打开数据库 %1：%2", {ShownDbTarget(target), why}));
    };
    if (!db.open())
        return fail(ErrorText(db.lastError()));
    // Several processes share the file: readers never wait for the writer, and
    // the bindings' foreign keys hold (SQLite checks them only when asked).
    if (!postgres_) {
        if (const Result<> wal = EnableWal(); !wal)
            return fail(wal.Error());
        // This holds for the connection, not for the file, and SQLite ignores it inside a
        // transaction, so it has to come before CreateOrUpgrade begins one.
        if (const Result<> keys = Exec("PRAGMA foreign_keys=ON"); !keys)
            return fail(keys.Error());
    }
    if (const Result<> schema = CreateOrUpgrade(); !schema)
        return fail(schema.Error());
    // Set last, when the schema is known to fit.
    open_ = true;
    return {};
}

// Switching a new file to WAL takes its lock without SQLite's busy wait, so a
// second station opening the same new file at that moment waits here instead.
Result<> StationDb::EnableWal()
{
    QSqlDatabase db = QSqlDatabase::database(Q(name_), false);
    // A steady clock, so that setting the system's time neither shortens nor prolongs the wait.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(BusyTimeoutMs);
    for (;;) {
        QSqlQuery q(db);
        if (q.exec(QStringLiteral("PRAGMA journal_mode=WAL")))
            return {};
        const int code = q.lastError().nativeErrorCode().toInt() & 0xff;
        const bool busy = code == 5 || code == 6;  // SQLITE_BUSY, SQLITE_LOCKED
        // Only a lock is worth another try. Any other error ends the loop at once, and a lock does
        // so after 15 s of tries about 10 ms apart.
        if (!busy || std::chrono::steady_clock::now() >= until)
            return Fail(ErrorText(q.lastError()));
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// All steps run in one transaction, which both databases allow for CREATE TABLE, so a failure
// leaves the version that was there. The PostgreSQL lock ends with that transaction; on SQLite,
// BEGIN IMMEDIATE already keeps a second station out.
Result<> StationDb::CreateOrUpgrade()
{
    if (Result<> begun = Begin(); !begun)
        return begun;
    QSqlDatabase db = QSqlDatabase::database(Q(name_), false);
    // Two stations starting on a new PostgreSQL database create it once.
    if (postgres_)
        if (const Result<> locked = Exec("SELECT pg_advisory_xact_lock(24240)"); !locked)
            return RolledBack(locked.Error());
    QSqlQuery q(db);
    // Only the current schema counts on PostgreSQL, so a table of the same name in another schema
    // does not pass for this one.
    const QString exists = postgres_ ? QStringLiteral("SELECT count(*) FROM information_schema.tables WHERE "
                                                      "table_name = 'schema_version' AND table_schema = current_schema()")
                                     : QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'schema_version'");
    // Stays -1 when there is no version table, so that the loop below starts with step 0.
    int version = -1;
    if (!q.exec(exists) || !q.next())
        return RolledBack(ErrorText(q.lastError()));
    if (q.value(0).toInt() > 0) {
        if (!q.exec(QStringLiteral("SELECT max(version) FROM schema_version")) || !q.next())
            return RolledBack(ErrorText(q.lastError()));
        version = q.value(0).toInt();
    }
    // A database from a newer tool is left as it is, since its tables may hold rules this code
    // does not know.
    if (version > SchemaVersion)
        return RolledBack(CoreText("数据库的结构版本 %1 比本工具的 %2 新，请使用新版 dtuctl",
                              {std::to_string(version), std::to_string(SchemaVersion)}));
    const std::vector<std::vector<std::string>> steps = Migrations(postgres_);
    // A new database runs step 0, then step 1; one at version 0 starts with step 1; a current one
    // runs none. Migrations must have an entry for every number up to SchemaVersion.
    for (int v = version + 1; v <= SchemaVersion; ++v) {
        for (const std::string& sql : steps[static_cast<size_t>(v)])
            if (const Result<> made = Exec(sql); !made)
                return RolledBack(made.Error());
        // Noted after the step's own statements, because step 0 creates the table this updates.
        if (const Result<> noted = Exec("UPDATE schema_version SET version = " + std::to_string(v)); !noted)
            return RolledBack(noted.Error());
    }
    return Commit();
}

// All or nothing: one problem undoes every insert. The problems are all collected for the caller,
// and the first is also the failure's text. The list must come in empty, as an entry already in it
// would undo the import too. The result counts the rows added, without those skipped.
Result<int> StationDb::Import(const std::vector<WorkItem>& items, bool skipKnown, std::vector<SheetProblem>& problems)
{
    QSqlDatabase db = QSqlDatabase::database(Q(name_), false);
    if (Result<> begun = Begin(); !begun)
        return Fail(begun.Error());
    QSqlQuery find(db), insert(db);
    find.prepare(QStringLiteral("SELECT device_key, settings FROM worklist WHERE device_id = ?"));
    // A row another station inserted a moment ago is no conflict: it is compared
    // like any row that was there.
    insert.prepare(QStringLiteral("INSERT INTO worklist (device_id, device_key, settings, changed_at) VALUES (?, ?, ?, ?)"
                                  " ON CONFLICT (device_id) DO NOTHING"));
    const std::string now = LocalTimeWithOffset();
    int added = 0;
    // Whether the item's DeviceID is there.
    const auto known = [&](const WorkItem& item) -> Result<bool> {
        // Besides answering, this adds a problem when the row may not be passed over. A DeviceID
        // listed twice is caught here as well, because the transaction sees its own inserts.
        find.bindValue(0, Q(item.DeviceID));
        if (!find.exec())
            return Fail(ErrorText(find.lastError()));
        if (!find.next())
            return false;
        // Key and settings must both match for skipKnown to pass over a row. Without skipKnown,
        // even an equal row is a problem.
        const bool same = S(find.value(0)) == item.DeviceKey && S(find.value(1)) == JoinSettings(item.Settings);
        if (!(skipKnown && same))
            problems.push_back({item.Line, "DeviceID",
                                skipKnown ? CoreText("%1 已在数据库的工作清单中，且密钥或参数不同", {item.DeviceID})
                                          : CoreText("%1 已在数据库的工作清单中", {item.DeviceID})});
        return true;
    };
    for (const WorkItem& item : items) {
        const Result<bool> there = known(item);
        if (!there)
            return RolledBack(there.Error());
        if (*there)
            continue;
        insert.bindValue(0, Q(item.DeviceID));
        insert.bindValue(1, Q(item.DeviceKey));
        insert.bindValue(2, Q(JoinSettings(item.Settings)));
        insert.bindValue(3, Q(now));
        if (!insert.exec())
            return RolledBack(ErrorText(insert.lastError()));
        // No row was added if another station inserted the DeviceID after the look above. The
        // second look compares that row and notes a problem if it differs.
        if (insert.numRowsAffected() == 1) {
            ++added;
        } else if (const Result<bool> again = known(item); !again) {
            return RolledBack(again.Error());
        }
    }
    if (!problems.empty())
        return RolledBack(ProblemLine(problems.front()));
    if (Result<> committed = Commit(); !committed)
        return Fail(committed.Error());
    return added;
}

// Has three outcomes: a failure, no value when no free row is left, or the row for this unit. A
// unit whose IMEI is already bound gets its old row back unless newIdentity is set. That row is
// marked Reflash and is not reserved, so its state and owner stay as they are.
Result<std::optional<WorkItem>> StationDb::Reserve(const std::string& owner, const std::string& imei, bool newIdentity)
{
    QSqlDatabase db = QSqlDatabase::database(Q(name_), false);
    const auto item = [](QSqlQuery& q) {
        WorkItem w;
        w.Id = q.value(0).toLongLong();
        w.DeviceID = S(q.value(1));
        w.DeviceKey = S(q.value(2));
        w.Settings = SplitSettings(S(q.value(3)));
        return w;
    };
    // The row is handed out only after COMMIT has succeeded, so a caller never works with a
    // reservation that was not kept.
    const auto committed = [&](WorkItem w) -> Result<std::optional<WorkItem>> {
        if (Result<> done = Commit(); !done)
            return Fail(done.Error());
        return std::optional<WorkItem>(std::move(w));
    };
    if (Result<> begun = Begin(); !begun)
        return Fail(begun.Error());
    QSqlQuery q(db);
    if (!newIdentity) {
        // An IMEI has several bindings once it was given new identities. The latest one counts,
        // and the higher row id decides between equal times.
        q.prepare(QStringLiteral("SELECT w.id, w.device_id, w.device_key, w.settings FROM binding b"
                                 " JOIN worklist w ON w.device_id = b.device_id WHERE b.imei = ?"
                                 " ORDER BY b.bound_at DESC, w.id DESC LIMIT 1"));
        q.bindValue(0, Q(imei));
        if (!q.exec())
            return RolledBack(ErrorText(q.lastError()));
        if (q.next()) {
            WorkItem w = item(q);
            w.Reflash = true;
            return committed(std::move(w));
        }
    }
    // Another station's transaction holding a row makes PostgreSQL skip it
    // rather than wait; SQLite's write lock lets one station in at a time.
    const QString pick = QStringLiteral("SELECT id, device_id, device_key, settings FROM worklist"
                                        " WHERE state = 'free' ORDER BY id LIMIT 1")
        + (postgres_ ? QStringLiteral(" FOR UPDATE SKIP LOCKED") : QString());
    if (!q.exec(pick))
        return RolledBack(ErrorText(q.lastError()));
    // The worklist has no free row for this station, which is not an error.
    if (!q.next()) {
        Rollback();
        return std::optional<WorkItem>();
    }
    WorkItem w = item(q);
    QSqlQuery take(db);
    // The state is tested again, so a row that is no longer free changes nothing and is noticed by
    // the row count. key_sent starts at 0, for this reservation alone.
    take.prepare(QStringLiteral("UPDATE worklist SET state = 'reserved', owner = ?, key_sent = 0, changed_at = ?"
                                " WHERE id = ? AND state = 'free'"));
    take.bindValue(0, Q(owner));
    take.bindValue(1, Q(LocalTimeWithOffset()));
    take.bindValue(2, QVariant::fromValue<qlonglong>(w.Id));
    // An UPDATE that ran but matched no row leaves an empty error, and the text about another
    // station takes its place.
    if (!take.exec() || take.numRowsAffected() != 1) {
        const Message error = ErrorText(take.lastError());
        return RolledBack(error.Empty() ? CoreText("工作清单的行已被另一个工位取走") : error);
    }
    return committed(std::move(w));
}

// Takes effect at once, outside any transaction of Finish. It has to come before the key is sent:
// if the process dies in between, ReleaseStale burns the row instead of giving its key to a second
// unit. A row that is not reserved, such as a used one being re-flashed, is left alone, and the
// call still succeeds.
Result<> StationDb::MarkKeySent(int64_t rowId)
{
    QSqlQuery q(QSqlDatabase::database(Q(name_), false));
    q.prepare(QStringLiteral("UPDATE worklist SET key_sent = 1 WHERE id = ? AND state = 'reserved'"));
    q.bindValue(0, QVariant::fromValue<qlonglong>(rowId));
    if (q.exec())
        return {};
    return Fail(ErrorText(q.lastError()));
}

// Binding, row and record are kept together or not at all. The binding comes first because a
// successful record refers to it.
Result<> StationDb::Finish(const UnitRecord& r)
{
    QSqlDatabase db = QSqlDatabase::database(Q(name_), false);
    if (Result<> begun = Begin(); !begun)
        return begun;
    const auto failed = [&](QSqlQuery& q) { return RolledBack(ErrorText(q.lastError())); };
    const std::string now = LocalTimeWithOffset();
    const bool success = r.Result == RunResult::Succeeded;
    if (success) {
        QSqlQuery bind(db);
        // A binding that exists keeps its IMEI. If D1 is bound to IMEI A and a success comes in
        // with B, nothing is inserted here, the record's pair (D1, B) then breaks the foreign key,
        // and the whole call is rolled back.
        bind.prepare(QStringLiteral("INSERT INTO binding (device_id, imei, bound_at) VALUES (?, ?, ?)"
                                    " ON CONFLICT (device_id) DO NOTHING"));
        bind.bindValue(0, Q(r.DeviceID));
        bind.bindValue(1, Q(r.Imei));
        bind.bindValue(2, Q(now));
        if (!bind.exec())
            return failed(bind);
    }
    // Kept and None leave the worklist as it is, and a RowId of 0 means that the unit had no row.
    if (r.RowId > 0 && r.Fate != RowFate::Kept && r.Fate != RowFate::None) {
        QSqlQuery row(db);
        const char* state = r.Fate == RowFate::Used ? "used" : r.Fate == RowFate::Burnt ? "burnt" : "free";
        // The owner is cleared with the state, as the table's CHECK demands. A row that becomes
        // free also loses its IMEI and its key_sent mark, so the next unit finds it as new; a used
        // or burnt one keeps the mark.
        row.prepare(QStringLiteral("UPDATE worklist SET state = ?, owner = NULL, imei = ?, changed_at = ?,"
                                   " key_sent = CASE WHEN ? = 'free' THEN 0 ELSE key_sent END"
                                   " WHERE id = ? AND state = 'reserved'"));
        row.bindValue(0, QString::fromLatin1(state));
        row.bindValue(1, r.Fate == RowFate::Returned ? QVariant() : QVariant(Q(r.Imei)));
        row.bindValue(2, Q(now));
        // The state is bound twice, because the placeholders go by position and the CASE has one
        // of its own.
        row.bindValue(3, QString::fromLatin1(state));
        row.bindValue(4, QVariant::fromValue<qlonglong>(r.RowId));
        if (!row.exec())
            return failed(row);
        // The row was no longer reserved. The binding made above goes with the rollback, and no
        // record is written.
        if (row.numRowsAffected() != 1)
            return RolledBack(CoreText("工作清单第 %1 行不再为本工位保留", {std::to_string(r.RowId)}));
    }
    QSqlQuery q(db);
    q.prepare(QStringLiteral(
        "INSERT INTO record (time, station, slot, port, imei, device_id, worklist_id, result, row_fate,"
        " failed_number, failed_command, reason, seconds, project_sha256, project_name, tool_version, info,"
        " key_sha256, bound_device_id, bound_imei) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    // Empty means not known and is stored as NULL.
    const auto text = [](const std::string& s) { return s.empty() ? QVariant() : QVariant(Q(s)); };
    // The order must be that of the INSERT's columns, as the loop below binds by position. The
    // last two name the binding and are filled only on success, which the table's CHECK requires.
    const QVariant values[] = {
        Q(r.Time), Q(r.Station), Q(r.Slot), Q(r.Port), text(r.Imei), text(r.DeviceID),
        r.RowId > 0 ? QVariant::fromValue<qlonglong>(r.RowId) : QVariant(),
        QString::fromUtf8(ResultText(r.Result)), QString::fromLatin1(FateCode(r.Fate)),
        r.FailedNumber > 0 ? QVariant(r.FailedNumber) : QVariant(), text(r.FailedCommand), text(r.Reason),
        r.Seconds, text(r.ProjectSha256), text(r.ProjectName), text(r.ToolVersion), text(r.Info), text(r.KeySha256),
        success ? QVariant(Q(r.DeviceID)) : QVariant(), success ? QVariant(Q(r.Imei)) : QVariant(),
    };
    for (int i = 0; i < static_cast<int>(std::size(values)); ++i)
        q.bindValue(i, values[i]);
    if (!q.exec())
        return failed(q);
    return Commit();
}

// To be called before ReleaseStale: only the holder of this claim can tell that rows reserved
// under the name are left over and not in use by a running station. The claim lasts as long as
// this object.
Result<> StationDb::ClaimOwner(const std::string& owner)
{
    const QByteArray hash = QCryptographicHash::hash(QByteArray::fromStdString(owner), QCryptographicHash::Sha256);
    if (postgres_) {
        // A session lock: it goes with the connection, also when the process is killed.
        qint64 key = 0;
        // PostgreSQL's lock takes a signed 64-bit number, made here from the hash's first eight
        // bytes, the highest first: 01 and then 02 give 1 * 256 + 2 = 258. The cast keeps a byte
        // such as FF from spreading its sign over the bits already set.
        for (int i = 0; i < 8; ++i)
            key = (key << 8) | static_cast<unsigned char>(hash[i]);
        QSqlQuery q(QSqlDatabase::database(Q(name_), false));
        // Answers false at once when another session holds the lock, instead of waiting for it.
        q.prepare(QStringLiteral("SELECT pg_try_advisory_lock(?)"));
        q.bindValue(0, key);
        if (!q.exec() || !q.next())
            return Fail(ErrorText(q.lastError()));
        if (q.value(0).toBool())
            return {};
    } else {
        // A lock on the file itself: the system drops it with its process, whatever
        // the file was left holding.
        const std::string path = target_ + "." + hash.toHex().left(16).toStdString() + ".lock";
        // The path is the database's with 16 hex digits of the hash, so any owner name gives a
        // valid file name and each owner its own lock beside the database.
        ownerLock_ = std::make_unique<HeldFileLock>();
        switch (ownerLock_->Take(path)) {
        case HeldFileLock::Outcome::Held: return {};
        case HeldFileLock::Outcome::Failed:
            ownerLock_.reset();
            return Fail(CoreText("无法建立锁文件 %1", {path}));
        // Leaves the switch for the message below, which names the owner and the file.
        case HeldFileLock::Outcome::Busy: break;
        }
        ownerLock_.reset();
        return Fail(CoreText("工位和槽位 %1 已在另一个 dtuctl station 中运行（锁文件 %2）", {owner, path}));
    }
    // Reached on PostgreSQL only, when the lock was refused.
    return Fail(CoreText("工位和槽位 %1 已在另一个 dtuctl station 中运行", {owner}));
}

// Gives the number of rows settled, whether they became free or burnt.
Result<int> StationDb::ReleaseStale(const std::string& owner)
{
    QSqlDatabase db = QSqlDatabase::database(Q(name_), false);
    if (Result<> begun = Begin(); !begun)
        return Fail(begun.Error());
    QSqlQuery q(db);
    // A row whose key may have reached a unit is burnt, and the others can be used again. With two
    // rows left over, one with key_sent = 1, one ends burnt, one free, and the result is 2.
    q.prepare(QStringLiteral("UPDATE worklist SET state = CASE WHEN key_sent = 1 THEN 'burnt' ELSE 'free' END,"
                             " owner = NULL, changed_at = ? WHERE state = 'reserved' AND owner = ?"));
    q.bindValue(0, Q(LocalTimeWithOffset()));
    q.bindValue(1, Q(owner));
    if (!q.exec())
        return RolledBack(ErrorText(q.lastError()));
    const int n = q.numRowsAffected();
    if (Result<> committed = Commit(); !committed)
        return Fail(committed.Error());
    return n;
}

Result<WorklistCounts> StationDb::Counts()
{
    QSqlQuery q(QSqlDatabase::database(Q(name_), false));
    if (!q.exec(QStringLiteral("SELECT state, count(*) FROM worklist GROUP BY state")))
        return Fail(ErrorText(q.lastError()));
    WorklistCounts c;
    // A state without rows is missing from the result and adds nothing. The last branch needs no
    // test of its own, since the table's CHECK allows only these four states.
    while (q.next()) {
        const std::string state = S(q.value(0));
        const int n = q.value(1).toInt();
        (state == "free" ? c.Free : state == "reserved" ? c.Reserved : state == "used" ? c.Used : c.Burnt) += n;
    }
    return c;
}

// The note goes with the reason, which a passed unit's record leaves empty, so
// that the export and the window show it where they show why.
Result<> StationDb::NoteLabel(const std::string& station, const std::string& slot, const std::string& note)
{
    // The inner SELECT takes the slot's newest record whatever its result, and the outer condition
    // then asks that it passed. So a note never lands on an older passed unit when the newest one
    // failed, and it must be made before the slot records its next unit. When nothing matches, the
    // call still succeeds.
    QSqlQuery q(QSqlDatabase::database(Q(name_), false));
    q.prepare(QStringLiteral("UPDATE record SET reason = ? WHERE id = (SELECT max(id) FROM record"
                             " WHERE station = ? AND slot = ?) AND result = '成功'"));
    q.bindValue(0, Q(note));
    q.bindValue(1, Q(station));
    q.bindValue(2, Q(slot));
    if (q.exec())
        return {};
    return Fail(ErrorText(q.lastError()));
}

// With newest above 0 only the last records are read, otherwise all; either way the oldest comes
// first.
Result<std::vector<UnitRecord>> StationDb::Records(int newest)
{
    QSqlQuery q(QSqlDatabase::database(Q(name_), false));
    // The rows are read once from front to back, so Qt need not keep those already passed.
    q.setForwardOnly(true);
    // LIMIT needs the descending order to find the newest, which is turned round at the end: of
    // ids 1 to 5 with newest = 2, the query gives 5, 4 and the caller gets 4, 5.
    const QString order = newest > 0 ? QStringLiteral(" ORDER BY id DESC LIMIT %1").arg(newest) : QStringLiteral(" ORDER BY id");
    if (!q.exec(QStringLiteral("SELECT time, station, slot, port, imei, device_id, worklist_id, result, row_fate,"
                               " failed_number, failed_command, reason, seconds, project_sha256, project_name,"
                               " tool_version, info, key_sha256 FROM record") + order))
        return Fail(ErrorText(q.lastError()));
    std::vector<UnitRecord> records;
    while (q.next()) {
        UnitRecord r;
        // The numbers follow the SELECT's columns, so a column added there shifts those after it.
        r.Time = S(q.value(0));
        r.Station = S(q.value(1));
        r.Slot = S(q.value(2));
        r.Port = S(q.value(3));
        r.Imei = S(q.value(4));
        r.DeviceID = S(q.value(5));
        // NULL reads as 0, which is what Finish stored as NULL; the same goes for FailedNumber.
        r.RowId = q.value(6).toLongLong();
        r.Result = ResultOf(S(q.value(7)));
        r.Fate = FateOf(S(q.value(8)));
        r.FailedNumber = q.value(9).toInt();
        r.FailedCommand = S(q.value(10));
        r.Reason = S(q.value(11));
        r.Seconds = q.value(12).toDouble();
        r.ProjectSha256 = S(q.value(13));
        r.ProjectName = S(q.value(14));
        r.ToolVersion = S(q.value(15));
        r.Info = S(q.value(16));
        r.KeySha256 = S(q.value(17));
        records.push_back(std::move(r));
    }
    if (newest > 0)
        std::reverse(records.begin(), records.end());
    return records;
}
