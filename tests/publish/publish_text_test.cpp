// What a bench is told and tells: broker URLs, the password file, bench
// names, and the messages read back as JSON.
#include <gtest/gtest.h>
#include <mosquitto.h>
#include <sys/stat.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <random>

#include "decode/gbk.h"
#include "publish/bench_name.h"
#include "publish/broker_login.h"
#include "publish/broker_url.h"
#include "publish/publish_status.h"
#include "publish/reading_message.h"
#include "test_support.h"

namespace {

TEST(BrokerUrl, ReadsWhatItShouldAndSaysWhyNot) {
  struct Good {
    const char* text;
    bool tls;
    const char* user;
    const char* host;
    int port;
    const char* prefix;
  } good[] = {
      {"mqtt://broker/lab", false, "", "broker", 1883, "lab"},
      {"mqtts://ann@broker.example:9000/plant/line2/", true, "ann", "broker.example", 9000, "plant/line2"},
      {"mqtts://10.0.0.5/x", true, "", "10.0.0.5", 8883, "x"},
      {"mqtt://[::1]:1884/x", false, "", "::1", 1884, "x"},
  };
  for (const Good& g : good) {
    std::string why;
    const auto url = lcr::ParseBrokerUrl(g.text, &why);
    ASSERT_TRUE(url) << g.text << ": " << why;
    EXPECT_EQ(url->tls, g.tls);
    EXPECT_EQ(url->user, g.user);
    EXPECT_EQ(url->host, g.host);
    EXPECT_EQ(url->port, g.port);
    EXPECT_EQ(url->prefix, g.prefix);
  }
  EXPECT_EQ(lcr::HostPort(*lcr::ParseBrokerUrl("mqtt://[::1]/x", nullptr)), "[::1]:1883");

  const std::pair<const char*, const char*> bad[] = {
      {"http://broker/lab", "must start with mqtt:// or mqtts://"},
      {"mqtt://broker", "the topic prefix is missing"},
      {"mqtt://broker/", "the topic prefix is missing"},
      {"mqtt://broker/a/#", "may not hold '+', '#'"},
      {"mqtt://broker/a//b", "empty level"},
      {"mqtt://ann:secret@broker/lab", "a password is never given in the URL"},
      {"mqtt://broker:0/lab", "the port must be a number from 1 to 65535"},
      {"mqtt://broker:99999/lab", "the port must be a number"},
      {"mqtt://broker:/lab", "the port must be a number"},
      {"mqtt://:1883/lab", "the host is missing"},
      {"mqtt://bro ker/lab", "blank or a control character"},
      {"mqtt://[::1/lab", "lacks its ']'"},
  };
  for (const auto& [text, reason] : bad) {
    std::string why;
    EXPECT_FALSE(lcr::ParseBrokerUrl(text, &why)) << text;
    EXPECT_NE(why.find(reason), std::string::npos) << text << ": " << why;
    EXPECT_NE(why.find(text), std::string::npos) << why;
  }
}

// Whatever bytes a user types, what reaches libmosquitto is what it takes:
// a bench name is mended, a URL refused; texts it takes pass unchanged.
TEST(TopicText, WhatLibmosquittoRefusesNeverReachesIt) {
  const std::vector<std::string> pieces = {
      "a", "Z", "9", "-", " ", "/", "+", "#", std::string(1, '\0'), "\x1f", "\x7f",
      "\xC2\x85",          // C1 control
      "\xC3\xA4", "\xE2\x82\xAC", "\xF0\x9F\x98\x80",  // ä, €, an emoji
      "\xEF\xBF\xBF", "\xEF\xB7\x90",  // non-characters
      "\xED\xA0\x80", "\xC0\xAF", "\xFF", "\x80", "\xE2\x82", "\xF4\x90\x80\x80"};  // malformed
  const auto taken = [](const std::string& s) {
    return mosquitto_validate_utf8(s.data(), int(s.size())) == MOSQ_ERR_SUCCESS;
  };
  std::mt19937 rng(11);
  for (int k = 0; k < 3000; ++k) {
    std::string text;
    for (int n = int(rng() % 6); n > 0; --n) text += pieces[rng() % pieces.size()];
    const std::string level = lcr::TopicLevel(text);
    EXPECT_TRUE(taken(level)) << text;
    EXPECT_EQ(level.find_first_of("/+# "), std::string::npos) << text;
    if (!text.empty() && taken(text) && text.find_first_of("/+# ") == std::string::npos) {
      EXPECT_EQ(level, text);
    }
    if (text.find('/') != std::string::npos) continue;  // it would move the URL's parts
    const auto url = lcr::ParseBrokerUrl("mqtt://u" + text + "@host/lab" + text, nullptr);
    EXPECT_EQ(url.has_value(), taken(text) && text.find_first_of("+# ") == std::string::npos) << text;
    if (url) {
      EXPECT_EQ(mosquitto_pub_topic_check(lcr::ReadingTopic(url->prefix, level).c_str()), MOSQ_ERR_SUCCESS);
    }
  }
  EXPECT_EQ(lcr::TopicLevel("a\xC2\x85" "b\xFF" "c"), "a_b_c");
  std::string why;
  EXPECT_FALSE(lcr::ParseBrokerUrl("mqtt://host/lab\xC2\x85", &why));
  EXPECT_NE(why.find("not UTF-8"), std::string::npos) << why;
}

TEST(BrokerLogin, APasswordFileOthersCanReadIsRefused) {
  QTemporaryDir dir;
  const std::string path = dir.filePath("pw").toStdString();
  QFile f(QString::fromStdString(path));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("s3cret\nignored\n");
  f.close();
  std::string password, why;
  ::chmod(path.c_str(), 0644);
  EXPECT_FALSE(lcr::ReadMqttPassword(path, &password, &why));
  EXPECT_NE(why.find("can be read by other users (mode 0644); make it private: chmod 600 " + path), std::string::npos);
  ::chmod(path.c_str(), 0600);
  ASSERT_TRUE(lcr::ReadMqttPassword(path, &password, &why)) << why;
  EXPECT_EQ(password, "s3cret");
  qputenv(lcr::kMqttPasswordVariable, "from-env");
  ASSERT_TRUE(lcr::ReadMqttPassword({}, &password, &why));
  EXPECT_EQ(password, "from-env");
  EXPECT_FALSE(lcr::ReadMqttPassword(path + ".missing", &password, &why));
  EXPECT_NE(why.find("No such file or directory"), std::string::npos);
}

TEST(BenchName, IsOneTopicLevel) {
  EXPECT_EQ(lcr::DefaultBenchName("lab3", "/dev/ttyUSB0"), "lab3-ttyUSB0");
  EXPECT_EQ(lcr::DefaultBenchName("lab3", ""), "lab3");
  EXPECT_EQ(lcr::TopicLevel("a/b+c#d e"), "a_b_c_d_e");
  EXPECT_EQ(lcr::TopicLevel(""), "bench");
  EXPECT_EQ(lcr::GroupedCount(1234), "1 234");
  EXPECT_EQ(lcr::GroupedCount(1234567), "1 234 567");
  EXPECT_EQ(lcr::PublishStatusText({lcr::PublishState::Unreachable, "h:1883", "", 1234, 0}),
            "Broker unreachable: 1 234 readings waiting");
}

// Any texts, quotes, backslashes, control characters and GBK included, read
// back as the message's JSON; numbers in base units only for numbers.
TEST(ReadingMessage, ReadsBackAsJsonWithTheRecordsTexts) {
  std::mt19937 rng(7);
  const std::string alphabet = std::string("\"\\/\t\n\x01\x1f 0123456789.-abcOLKnF", 24) + "\xA6\xB8";
  auto randomText = [&] {
    std::string s;
    for (int n = int(rng() % 12); n > 0; --n) s += alphabet[rng() % alphabet.size()];
    return s;
  };
  for (int k = 0; k < 500; ++k) {
    lcr::MeasurementRecord rec;
    rec.TimeText.Assign(randomText());
    rec.MainValue.Assign(randomText());
    rec.MainCaption.Assign(randomText());
    rec.SubValue.Assign(randomText());
    rec.SubCaption.Assign(randomText());
    const QDateTime t = QDateTime::fromMSecsSinceEpoch(qint64(rng()) * 1000 + rng() % 1000, Qt::OffsetFromUTC, 3600 * int(rng() % 5));
    const std::string payload = lcr::ReadingPayload(rec, 68, t, std::uint64_t(k) + 1, "s-1");
    QJsonParseError error;
    const QJsonObject o = QJsonDocument::fromJson(QByteArray::fromStdString(payload), &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << payload;
    EXPECT_EQ(o["seq"].toInteger(), k + 1);
    EXPECT_EQ(o["session"].toString(), "s-1");
    EXPECT_EQ(QDateTime::fromString(o["time"].toString(), Qt::ISODateWithMs), t) << payload;
    const std::pair<const char*, std::string_view> fields[5] = {{"TimeText", rec.TimeText.View()},
        {"MainValue", rec.MainValue.View()}, {"MainCaption", rec.MainCaption.View()},
        {"SubValue", rec.SubValue.View()}, {"SubCaption", rec.SubCaption.View()}};
    for (const auto& [key, text] : fields)
      EXPECT_EQ(o[key].toString().toStdString(), lcr::GbkToUtf8(lcr::Trim(text))) << payload;
    EXPECT_EQ(o["family"].toInt(), 68);
  }
  lcr::MeasurementRecord rec;
  rec.MainValue.Assign(" 47.13");
  rec.MainCaption.Assign("CAP200.00 nF");
  rec.SubValue.Assign("OL");
  rec.SubCaption.Assign("OHM 2.000 K\xA6\xB8");
  const QJsonObject o =
      QJsonDocument::fromJson(QByteArray::fromStdString(lcr::ReadingPayload(rec, 730, QDateTime::currentDateTime(), 1, "s")))
          .object();
  EXPECT_DOUBLE_EQ(o["mainNumber"].toDouble(), 47.13e-9);
  EXPECT_EQ(o["mainUnit"].toString(), "F");
  EXPECT_FALSE(o.contains("subNumber"));
  EXPECT_FALSE(o.contains("subUnit"));

  // A secondary display without a unit ends its caption with the range: a number, no unit.
  rec.SubValue.Assign("0.012");
  rec.SubCaption.Assign("D 2.000");
  const QJsonObject d =
      QJsonDocument::fromJson(QByteArray::fromStdString(lcr::ReadingPayload(rec, 730, QDateTime::currentDateTime(), 2, "s")))
          .object();
  EXPECT_DOUBLE_EQ(d["subNumber"].toDouble(), 0.012);
  EXPECT_FALSE(d.contains("subUnit")) << d["subUnit"].toString().toStdString();
}

}  // namespace
