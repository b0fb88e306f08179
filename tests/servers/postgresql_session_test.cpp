// What only a session of PostgreSQL's own protocol does: statements prepared by their shape.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "cuvexa/database/postgresql_connection.h"
#include "cuvexa/errors.h"
#include "cuvexa/unit_of_work.h"
#include "database/postgresql/engine.h"
#include "servers/session.h"

namespace cuvexa::tests {
namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

class Native_session : public Session_with_table<Postgresql_connection> {
protected:
    void SetUp() override {
        uri = postgresql_text();
        if (uri.empty()) GTEST_SKIP() << "CUVEXA_TEST_DB is no text of PostgreSQL";
        begin(std::make_unique<Postgresql_connection>(uri));
    }

    std::uint64_t preparations() const { return postgresql::Engine::of(*session).preparations(); }

    std::string uri;
};

TEST_F(Native_session, statements_of_one_shape_are_prepared_once) {
    for (const char* const values : {"(1, 'uno', 0.5)", "(2, 'o''dos', 1E+3)", "(3, N'ñ', 5.)"}) {
        session->execute(std::string("INSERT INTO Prueba (Llave, Texto, Numero) VALUES ") + values);
    }
    EXPECT_EQ(preparations(), 1u);
    EXPECT_EQ(text("SELECT Texto AS V FROM Prueba WHERE Llave = 2"), "o'dos");
    EXPECT_EQ(text("SELECT Texto AS V FROM Prueba WHERE Llave = 3"), "ñ");
    EXPECT_EQ(preparations(), 2u);
    EXPECT_EQ(text("SELECT COUNT(*) AS V FROM pg_prepared_statements WHERE name LIKE 'cuvexa%'"), "3");
}

TEST_F(Native_session, a_number_of_another_kind_is_another_shape) {
    EXPECT_EQ(text("SELECT 1 + 2 AS V"), "3");
    EXPECT_EQ(text("SELECT 1 + 3000000000 AS V"), "3000000001");
    EXPECT_EQ(text("SELECT 1 + 2.5 AS V"), "3.5");
    EXPECT_EQ(text("SELECT 7 / 2 AS V"), "3");
    EXPECT_EQ(text("SELECT 7.0 / 2 AS V"), "3.5");
    EXPECT_THAT(failure("SELECT Llave FROM Prueba WHERE Texto = 5"), HasSubstr("[42883]"));
}

TEST_F(Native_session, an_empty_text_is_a_date_only_where_a_date_is_wanted) {
    session->execute("INSERT INTO Prueba (Llave, Texto, Fecha) VALUES (1, 'x', '20240315')");
    session->execute("INSERT INTO Prueba (Llave, Texto, Fecha) VALUES (2, '', '20240315')");
    session->execute("INSERT INTO Prueba (Llave, Texto, Fecha) VALUES (3, 'x', '')");
    EXPECT_EQ(text("SELECT Texto AS V FROM Prueba WHERE Llave = 2"), "");
    EXPECT_EQ(text("SELECT Fecha AS V FROM Prueba WHERE Llave = 3"), "1900-01-01");
}

TEST_F(Native_session, what_cannot_be_prepared_goes_as_text_inside_a_unit_of_work_too) {
    session->execute("INSERT INTO Prueba (Llave, Texto) VALUES (1, 'a')");
    Unit_of_work unit(*session);
    // The two texts are one value only where they stand as they are.
    const std::string sorted = "SELECT DISTINCT COALESCE(Texto, 'x') AS V FROM Prueba ORDER BY COALESCE(Texto, 'x')";
    EXPECT_EQ(text(sorted), "a");
    const auto tried = preparations();
    EXPECT_EQ(text(sorted), "a");
    EXPECT_EQ(preparations(), tried) << "it is not tried again";
    session->execute("UPDATE Prueba SET Texto = 'b'");
    unit.commit();
    EXPECT_EQ(text(sorted), "b");
}

TEST_F(Native_session, a_group_is_prepared_with_the_literals_that_tell_it) {
    session->execute("INSERT INTO Prueba (Llave, Texto) VALUES (1, ''), (2, 'a'), (3, 'a')");
    const auto grouped = [&](const std::string& empty, int from) {
        const std::string group = "CASE WHEN Texto = '' THEN '" + empty + "' ELSE Texto END";
        return text("SELECT " + group + " AS V FROM Prueba WHERE Llave >= " + std::to_string(from) + " GROUP BY " +
                    group + " ORDER BY V DESC");
    };
    EXPECT_EQ(grouped("x", 1), "x");
    const auto before = preparations();
    EXPECT_EQ(grouped("x", 2), "a");
    EXPECT_EQ(preparations(), before);
    EXPECT_EQ(text("SELECT COUNT(*) AS V FROM pg_prepared_statements WHERE statement LIKE '%GROUP BY CASE%'"), "1");
    EXPECT_EQ(grouped("y", 1), "y") << "another text there is another statement";
}

TEST_F(Native_session, a_unit_of_work_begins_with_its_first_statement) {
    Postgresql_connection other(uri);
    const std::string process = text("SELECT pg_backend_pid() AS V");
    const auto state = [&] {
        return to_text(other.execute("SELECT state AS V FROM pg_stat_activity WHERE pid = " + process)->field("V"));
    };
    Unit_of_work(*session).commit();
    EXPECT_EQ(state(), "idle") << "one without statements is none";
    {
        Unit_of_work undone(*session);
        EXPECT_EQ(state(), "idle");
        session->execute("INSERT INTO Prueba (Llave) VALUES (1)");
        EXPECT_EQ(state(), "idle in transaction");
        EXPECT_EQ(text("SELECT COUNT(*) AS V FROM Prueba"), "1");
    }
    EXPECT_EQ(state(), "idle");
    EXPECT_EQ(text("SELECT COUNT(*) AS V FROM Prueba"), "0");
    {
        Unit_of_work failed(*session);
        EXPECT_THAT(failure("INSERT INTO Prueba (Llave) VALUES (1), (1)"), HasSubstr("[23505]"));
        EXPECT_EQ(state(), "idle in transaction (aborted)");
        EXPECT_THAT(failure_of([&] { failed.commit(); }), HasSubstr("[25P02]"));
    }
    Unit_of_work kept(*session);
    EXPECT_EQ(text("SELECT current_setting('transaction_isolation') AS V"), "serializable");
    session->execute("INSERT INTO Prueba (Llave) VALUES (2)");
    kept.commit();
    EXPECT_EQ(to_text(other.execute("SELECT Llave AS V FROM Prueba")->field("V")), "2");
}

class Meeting_session : public Native_session {
protected:
    /// Begins a unit in that session, and gives whether it waits for others of its kind.
    static bool queues(Postgresql_connection& one) {
        Unit_of_work unit(one);
        return to_text(one.execute("SELECT COUNT(*) AS V FROM pg_locks WHERE pid = pg_backend_pid() AND "
                                   "mode = 'ShareUpdateExclusiveLock'")
                           ->field("V")) == "1";
    }

    /// Another session changes a row that a unit of that one has looked at and then changes too.
    void meet(Postgresql_connection& one) {
        Unit_of_work unit(one);
        one.execute("SELECT Texto FROM Prueba");
        session->execute("UPDATE Prueba SET Texto = 'b' WHERE Llave = 1");
        EXPECT_THROW(one.execute("UPDATE Prueba SET Texto = 'c' WHERE Llave = 1"), Conflict_error);
    }
};

TEST_F(Meeting_session, a_unit_behind_a_conflict_waits_for_others_of_its_kind) {
    session->execute("INSERT INTO Prueba (Llave) VALUES (1)");
    Postgresql_connection one(uri, {.queue_table = "Prueba"}),
        two(uri, {.lock_timeout_ms = 50, .queue_table = "Prueba"});
    EXPECT_FALSE(queues(one));
    meet(one);
    meet(two);
    {
        Unit_of_work first(one);
        one.execute("SELECT Texto FROM Prueba");
        EXPECT_THROW(queues(two), Conflict_error) << "the other one is not done";
        session->execute("UPDATE Prueba SET Texto = 'd' WHERE Llave = 1");  // whoever met nobody does not wait
    }
    EXPECT_TRUE(queues(two)) << "it met somebody again";
    EXPECT_FALSE(queues(two)) << "and nobody since";
    EXPECT_FALSE(queues(one));
}

TEST_F(Meeting_session, where_there_is_no_such_table_none_waits) {
    session->execute("INSERT INTO Prueba (Llave) VALUES (1)");
    for (const char* const table : {"", "No_Existe"}) {
        Postgresql_connection one(uri, {.queue_table = table});
        meet(one);
        EXPECT_FALSE(queues(one)) << table;
    }
}

TEST_F(Native_session, what_the_server_has_forgotten_is_prepared_again) {
    const std::string question = "SELECT COUNT(*) AS V FROM Prueba WHERE Llave = 1";
    EXPECT_EQ(text(question), "0");
    text("SELECT set_config('search_path', 'public', false) AS V");
    session->execute("CREATE FUNCTION olvida() RETURNS int LANGUAGE plpgsql AS 'BEGIN DEALLOCATE ALL; RETURN 1; END'");
    EXPECT_EQ(text(question), "0");
    EXPECT_EQ(failure("SELECT olvida() AS V"), "");
    EXPECT_EQ(text(question), "0") << "outside of a unit nothing is noticed";
    {
        Unit_of_work unit(*session);
        EXPECT_EQ(failure("SELECT 1 AS V, olvida() AS W"), "");
        EXPECT_THAT(failure(question), HasSubstr("[26000]")) << "inside, the unit is over";
        EXPECT_THAT(failure("SELECT 1 AS V"), HasSubstr("[26000]")) << "and says why to whatever goes on with it";
    }
    Unit_of_work unit(*session);
    EXPECT_EQ(text(question), "0");
    unit.commit();
    session->execute("DISCARD ALL");
    EXPECT_EQ(text(question), "0");
    session->execute("DROP FUNCTION olvida()");
}

TEST_F(Native_session, a_table_that_another_session_changes_is_read_with_its_new_columns) {
    session->execute("INSERT INTO Prueba (Llave) VALUES (1)");
    EXPECT_THROW(session->execute("SELECT * FROM Prueba")->field("Nueva"), Database_error);
    Postgresql_connection(uri).execute("ALTER TABLE Prueba ADD Nueva int DEFAULT 7");
    EXPECT_EQ(to_text(session->execute("SELECT * FROM Prueba")->field("Nueva")), "7");
}

TEST_F(Native_session, a_table_that_comes_later_is_found) {
    EXPECT_THAT(failure("SELECT Llave AS V FROM Otra_Prueba"), HasSubstr("[42P01]"));
    Postgresql_connection other(uri);
    other.execute("CREATE TABLE Otra_Prueba (Llave int)");
    other.execute("INSERT INTO Otra_Prueba (Llave) VALUES (5)");
    EXPECT_EQ(text("SELECT Llave AS V FROM Otra_Prueba"), "5");
    const auto before = preparations();
    EXPECT_EQ(text("SELECT Llave AS V FROM Otra_Prueba"), "5");
    EXPECT_EQ(preparations(), before) << "it had been prepared meanwhile";
    session->execute("DROP TABLE Otra_Prueba");
}

TEST_F(Native_session, the_number_of_prepared_statements_is_bounded_here_and_on_the_server) {
    Postgresql_connection small(uri, {.kept_statements = 3});
    for (int i = 0; i < 20; ++i) small.execute("SELECT 1 AS C" + std::to_string(i));
    EXPECT_EQ(postgresql::Engine::of(small).kept_statements(), 3u);
    const std::string held = to_text(small.execute("SELECT COUNT(*) AS V FROM pg_prepared_statements")->field("V"));
    EXPECT_LE(std::stoi(held), 4);
}

TEST_F(Native_session, each_statement_goes_as_text_when_none_is_to_be_kept) {
    Postgresql_connection bare(uri, {.kept_statements = 0});
    for (int i = 0; i < 3; ++i) EXPECT_EQ(to_text(bare.execute("SELECT 5 AS V")->field("V")), "5");
    EXPECT_EQ(to_text(bare.execute("SELECT COUNT(*) AS V FROM pg_prepared_statements")->field("V")), "0");
}

TEST_F(Native_session, a_text_of_connection_that_is_none_is_refused_without_its_password) {
    EXPECT_EQ(failure_of([] { Postgresql_connection("postgresql://caja:secreto-81@db1/cuvexa?no_existe=1"); }),
              "El texto de conexión no es válido: postgresql://caja:***@db1/cuvexa?no_existe=1");
}

TEST(Native_session_without_a_server, a_port_where_nobody_listens_is_told) {
    EXPECT_THAT(failure_of([] { Postgresql_connection("postgresql://x:secreto-82@127.0.0.1:1/x"); }),
                AllOf(StartsWith("No es posible abrir la sesión con el servidor de base de datos ("),
                      HasSubstr("[08001]"), Not(HasSubstr("secreto-82"))));
}

}  // namespace
}  // namespace cuvexa::tests
