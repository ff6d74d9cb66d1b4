/*
 * Runs each test of a derived suite against the backend given as its parameter. SetUp makes a
 * temporary folder and settles the target, a file path or a URL, which the test hands to the code
 * under test; Query then looks at the same database through a separate, short-lived Qt connection.
 * TearDown removes the folder only: a PostgreSQL database stays until its shared server goes.
 */
#pragma once
// A fresh database per test, of either kind: a SQLite file in a temporary folder,
// or a new database on the tests' own PostgreSQL server.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>
#include <filesystem>
#include <string>
#include <vector>

#include "PgServer.h"
#include "StationDb.h"

enum class Backend { Sqlite, Postgres };

inline std::string BackendName(const ::testing::TestParamInfo<Backend>& info)
{
    return info.param == Backend::Sqlite ? "Sqlite" : "Postgres";
}

class DbFixture : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "dtu-station-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        if (GetParam() == Backend::Postgres) {
            PgServer& server = SharedPgServer();
            // A skip in SetUp keeps the test body from running, but TearDown still follows and
            // removes the folder made above.
            if (!server.Running())
                GTEST_SKIP() << "PostgreSQL tests SKIPPED: " << server.Reason();
            target_ = server.NewDatabase();
        } else {
            target_ = Path("line.sqlite");
        }
    }
    void TearDown() override
    {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    const std::string& Target() const { return target_; }

    // The rows of a query on the test database, each row's cells joined by '|'.
    std::vector<std::string> Query(const std::string& sql, std::string* error = nullptr)
    {
        std::vector<std::string> rows;
        {
            // The inner block destroys the query and the connection object before removeDatabase,
            // which Qt requires to be called with no user of the connection left. The fixed name
            // also means that calls must not overlap.
            QSqlDatabase db = Connect();
            QSqlQuery q(db);
            if (!q.exec(QString::fromStdString(sql))) {
                // A caller that passes error expects a possible failure and gets its text;
                // otherwise the test fails. Both ways the result is empty.
                if (error)
                    *error = q.lastError().text().toStdString();
                else
                    ADD_FAILURE() << sql << ": " << q.lastError().text().toStdString();
            }
            while (q.next()) {
                std::string row;
                for (int i = 0; i < q.record().count(); ++i)
                    row += (i ? "|" : "") + q.value(i).toString().toStdString();
                rows.push_back(row);
            }
            q.finish();
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("test-query"));
        return rows;
    }

private:
    QSqlDatabase Connect()
    {
        if (GetParam() == Backend::Sqlite) {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("test-query"));
            db.setDatabaseName(QString::fromStdString(target_));
            db.open();
            // SQLite keeps this setting per connection, so it has to be repeated here.
            QSqlQuery(db).exec(QStringLiteral("PRAGMA foreign_keys=ON"));
            return db;
        }
        const std::string name = target_.substr(target_.find("@/") + 2, target_.find('?') - target_.find("@/") - 2);
        const std::string host = target_.substr(target_.find("host=") + 5, target_.find("&port") - target_.find("host=") - 5);
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("test-query"));
        // The host is the server's folder; libpq takes a name starting with a slash as a socket
        // directory.
        db.setHostName(QString::fromStdString(host));
        db.setPort(PgServer::Port);
        db.setUserName(QStringLiteral("dtu"));
        db.setDatabaseName(QString::fromStdString(name));
        db.open();
        return db;
    }

    std::filesystem::path dir_;
    std::string target_;
};
