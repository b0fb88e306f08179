// What a PostgreSQL server refuses, each told in a clear text with its SQLSTATE and without the password; and what is large.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <memory>
#include <string>
#include <thread>

#include "cuvexa/company.h"
#include "cuvexa/database/postgresql_connection.h"
#include "cuvexa/errors.h"
#include "cuvexa/unit_of_work.h"
#include "database/postgresql/engine.h"
#include "servers/listener.h"
#include "servers/session.h"

namespace cuvexa::tests {
namespace {

using ::testing::AllOf;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

constexpr auto no_session = "No es posible abrir la sesión con el servidor de base de datos (";

class Refusals : public ::testing::Test {
protected:
    void SetUp() override {
        uri = postgresql_text();
        if (uri.empty()) GTEST_SKIP() << "CUVEXA_TEST_DB is no text of PostgreSQL";
        session = std::make_unique<Postgresql_connection>(uri);
        session->prepare_database();
        clean();
    }
    void TearDown() override {
        if (session) clean();
    }

    void clean() {
        for (const char* const text : {"DROP TABLE Prueba", "DROP DATABASE otra", "DROP ROLE nadie"})
            failure(*session, text);
    }

    /// What opening fails with; the session then works, when it opens after all.
    std::string refusal(const std::string& text) const {
        const std::string said = failure_of([&] { Postgresql_connection(text).execute("SELECT 1 AS V"); });
        EXPECT_THAT(said, Not(HasSubstr(password())));
        return said;
    }

    std::string password() const {
        const auto colon = uri.find(':', uri.find("://") + 3);
        return uri.substr(colon + 1, uri.find('@') - colon - 1);
    }
    std::string of_database(const std::string& name) const { return uri.substr(0, uri.rfind('/') + 1) + name; }
    std::string of_user(const std::string& name, const std::string& password) const {
        return "postgresql://" + name + ":" + password + uri.substr(uri.find('@'));
    }

    std::string uri;
    std::unique_ptr<Postgresql_connection> session;
};

TEST_F(Refusals, of_a_session_say_why) {
    EXPECT_THAT(refusal(of_user("cuvexa", "falsa")),
                AllOf(StartsWith(no_session), HasSubstr("password authentication failed"), EndsWith(" [28P01])")));
    EXPECT_THAT(refusal(of_database("no_existe")),
                AllOf(StartsWith(no_session), HasSubstr("\"no_existe\" does not exist"), EndsWith(" [3D000])")));
    EXPECT_THAT(refusal(uri + "?sslmode=verify-full"),
                AllOf(StartsWith(no_session), HasSubstr("SSL"), EndsWith(" [08001])"), Not(HasSubstr(".c:"))));
    session->execute("CREATE DATABASE otra TEMPLATE template0");
    session->execute("ALTER DATABASE otra ALLOW_CONNECTIONS false");
    EXPECT_THAT(refusal(of_database("otra")),
                AllOf(StartsWith(no_session), HasSubstr("not currently accepting connections"), EndsWith(" [55000])")));
    EXPECT_EQ(refusal(uri), "");
}

TEST_F(Refusals, of_one_host_among_several_are_told_with_the_others) {
    const std::string here = uri.substr(uri.find('@') + 1);
    const std::string authority = here.substr(0, here.find('/'));
    EXPECT_THAT(refusal("postgresql://cuvexa:falsa@127.0.0.1:1," + authority + "/cuvexa"),
                AllOf(StartsWith(no_session), HasSubstr("Connection refused"), EndsWith(" [28P01])")));
    EXPECT_EQ(refusal("postgresql://cuvexa:" + password() + "@127.0.0.1:1," + authority + "/cuvexa"), "");
}

/// Speaks the beginning of the protocol as a server of that version does.
class Server_of_version {
public:
    explicit Server_of_version(const std::string& version) : thread_([this, version] { serve(version); }) {}
    ~Server_of_version() { thread_.join(); }

    std::string uri() const { return "postgresql://x@127.0.0.1:" + std::to_string(listener_.port()) + "/x"; }

private:
    void serve(const std::string& version) const {
        using namespace std::string_literals;
        const auto message = [](char kind, const std::string& body) {
            return std::string{kind, 0, 0, 0, static_cast<char>(body.size() + 4)} + body;
        };
        const std::string welcome =
            message('R', "\0\0\0\0"s) + message('S', "server_version\0"s + version + "\0"s) + message('Z', "I");
        if (!listener_.ready(5000)) return;
        const Socket client = listener_.accept();
        char said[1024];
        recv(client.get(), said, sizeof said, 0);
        send(client.get(), welcome.data(), welcome.size(), MSG_NOSIGNAL);
        recv(client.get(), said, sizeof said, 0);  // until it goes
    }

    Listener listener_;
    std::thread thread_;
};

TEST(Refusals_without_a_server, a_server_before_version_12_is_not_spoken_to) {
    const Server_of_version old("11.22");
    EXPECT_EQ(failure_of([&] { Postgresql_connection(old.uri() + "?sslmode=disable&gssencmode=disable"); }),
              "El servidor es PostgreSQL 11; se necesita PostgreSQL 12 o posterior [0A000]");
}

int option(int socket, int level, int name) {
    int value = 0;
    socklen_t size = sizeof value;
    return getsockopt(socket, level, name, &value, &size) == 0 ? value : -1;
}

TEST_F(Refusals, a_line_that_a_firewall_has_closed_is_found_out_by_asking_it) {
    const int socket = postgresql::Engine::of(*session).session().socket();
    EXPECT_EQ(option(socket, SOL_SOCKET, SO_KEEPALIVE), 1);
    EXPECT_EQ(option(socket, IPPROTO_TCP, TCP_KEEPIDLE), 30) << "seconds without a word";
    EXPECT_EQ(option(socket, IPPROTO_TCP, TCP_KEEPINTVL), 10);
    EXPECT_EQ(option(socket, IPPROTO_TCP, TCP_KEEPCNT), 3);
    EXPECT_EQ(option(socket, IPPROTO_TCP, TCP_USER_TIMEOUT), 60000) << "what was sent and not taken";
}

TEST_F(Refusals, a_server_that_hears_nothing_any_more_is_given_up) {
    const std::string port = uri.substr(uri.rfind(':') + 1);
    std::string through = uri;
    Relay relay(std::stoi(port));
    through.replace(uri.rfind(':') + 1, port.find('/'), std::to_string(relay.port()));
    Postgresql_connection connection(through + "?connect_timeout=2", {.statement_timeout_s = 1});
    EXPECT_EQ(failure(connection, "SELECT 1 AS V"), "");
    relay.freeze();
    EXPECT_EQ(failure(connection, "SELECT 1 AS V"),
              "Se perdió la conexión con el servidor de base de datos (No respondió en 11 segundos [08006])");
    EXPECT_THAT(failure(connection, "SELECT 1 AS V"), StartsWith(no_session)) << "and it goes on asking for another";
}

TEST_F(Refusals, a_database_of_another_encoding_is_not_used) {
    session->execute("CREATE DATABASE otra TEMPLATE template0 ENCODING LATIN1 LC_COLLATE 'C' LC_CTYPE 'C'");
    EXPECT_EQ(refusal(of_database("otra")),
              "La base de datos guarda sus textos en LATIN1; créela con la codificación UTF8 [22021]");
}

TEST_F(Refusals, a_user_without_rights_is_told_and_nothing_is_half_done) {
    session->execute("CREATE ROLE nadie LOGIN PASSWORD 'nada'");
    session->execute("CREATE TABLE Prueba (Llave int)");
    session->execute("GRANT INSERT ON Prueba TO nadie");
    Postgresql_connection other(of_user("nadie", "nada"));
    EXPECT_FALSE(unit_of_work(other, [&] {
        EXPECT_EQ(failure(other, "INSERT INTO Prueba (Llave) VALUES (1)"), "");
        EXPECT_THAT(failure(other, "SELECT Llave FROM Prueba"),
                    HasSubstr("permission denied for table prueba [42501]"));
        return false;
    }));
    EXPECT_EQ(to_text(session->execute("SELECT COUNT(*) AS V FROM Prueba")->field("V")), "0");
    failure(other, "SELECT 1 AS V");
}

TEST_F(Refusals, a_statement_that_takes_too_long_is_told_with_its_state) {
    Postgresql_connection brief(uri, {.statement_timeout_s = 1});
    EXPECT_THAT(failure(brief, "SELECT pg_sleep(60)"), HasSubstr("[57014]"));
    EXPECT_EQ(failure(brief, "SELECT 1 AS V"), "");
}

TEST_F(Refusals, a_value_of_a_hundred_megabytes_is_kept_and_one_with_a_nul_is_not_sent) {
    session->execute("CREATE TABLE Prueba (Llave int, Texto text)");
    const std::string large(100'000'000, 'x');
    session->execute("INSERT INTO Prueba (Llave, Texto) VALUES (1, '" + large + "')");
    EXPECT_EQ(to_text(session->execute("SELECT LEN(Texto) AS V FROM Prueba")->field("V")), "100000000");
    EXPECT_THAT(failure(*session, std::string("SELECT 'a\0b' AS V", 17)), HasSubstr("carácter nulo"));
}

}  // namespace
}  // namespace cuvexa::tests
