#include "database/conninfo.h"

#include <gtest/gtest.h>

#include "database/connection_string.h"

namespace cuvexa::tests {
namespace {

using database::conninfo_without_password;
using database::is_conninfo;

TEST(Conninfo, is_a_uri_or_begins_with_a_setting_of_postgresql) {
    EXPECT_TRUE(is_conninfo("postgresql://db1/cuvexa"));
    EXPECT_TRUE(is_conninfo("postgres://caja@db1:5432,db2:5433/cuvexa?target_session_attrs=read-write"));
    EXPECT_TRUE(is_conninfo("host=db1 dbname=cuvexa"));
    EXPECT_TRUE(is_conninfo(" dbname = cuvexa"));
    EXPECT_TRUE(is_conninfo("service=caja"));
    EXPECT_TRUE(is_conninfo("host=db1 password='a;b'"));
}

TEST(Conninfo, is_neither_a_file_nor_what_odbc_knows) {
    EXPECT_FALSE(is_conninfo("empresa.db"));
    EXPECT_FALSE(is_conninfo("C:/datos/host=b.db"));
    EXPECT_FALSE(is_conninfo("Driver=PostgreSQL Unicode;Server=db1"));
    EXPECT_FALSE(is_conninfo("port=5432;Driver=PostgreSQL Unicode"));
    EXPECT_FALSE(is_conninfo("DSN=caja"));
    EXPECT_FALSE(is_conninfo(""));
}

TEST(Conninfo, is_shown_without_its_passwords) {
    EXPECT_EQ(conninfo_without_password("postgresql://caja:secreto@db1:5432/cuvexa"),
              "postgresql://caja:***@db1:5432/cuvexa");
    EXPECT_EQ(conninfo_without_password("postgresql://caja@db1:5432/cuvexa"), "postgresql://caja@db1:5432/cuvexa");
    EXPECT_EQ(conninfo_without_password("postgresql://db1:5432,db2:5433/cuvexa"),
              "postgresql://db1:5432,db2:5433/cuvexa");
    EXPECT_EQ(conninfo_without_password("postgresql://caja:con/barra@db1/cuvexa"), "postgresql://caja:***@db1/cuvexa");
    EXPECT_EQ(conninfo_without_password("postgresql://db1/cuvexa?user=caja&password=secreto&sslmode=require"),
              "postgresql://db1/cuvexa?user=caja&password=***&sslmode=require");
    EXPECT_EQ(conninfo_without_password("postgresql://a:b@db1/cuvexa?password=secreto"),
              "postgresql://a:***@db1/cuvexa?password=***");
    EXPECT_EQ(conninfo_without_password("host=db1 password=secreto dbname=cuvexa"),
              "host=db1 password=*** dbname=cuvexa");
    EXPECT_EQ(conninfo_without_password("host=db1 password = 'es \\'mi secreto' user=caja"),
              "host=db1 password = *** user=caja");
    EXPECT_EQ(conninfo_without_password("host=db1 password=con\\ blanco"), "host=db1 password=***");
    EXPECT_EQ(conninfo_without_password("host=db1"), "host=db1");
    EXPECT_EQ(conninfo_without_password("host=db1 password="), "host=db1 password=***");
    EXPECT_EQ(conninfo_without_password("host=db1 sslpassword=llave"), "host=db1 sslpassword=***");
    EXPECT_EQ(conninfo_without_password("postgresql://db1/cuvexa?sslpassword=llave&password"),
              "postgresql://db1/cuvexa?sslpassword=***&password");
}

}  // namespace
}  // namespace cuvexa::tests
