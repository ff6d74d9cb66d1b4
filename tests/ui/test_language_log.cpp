// The log window in English: TX and RX as it shows them, 发送 and 接收 in what it
// saves, and the other rendering still read back from the shown lines.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTranslator>

#include "Message.h"
#include "Tr.h"
#include "TrafficLogModel.h"

namespace {

TEST(LogInEnglish, ShowsTheDirectionInEnglishAndSavesItInChinese)
{
    QTranslator translator;
    ASSERT_TRUE(translator.load(QStringLiteral(":/i18n/dtuconfig_en.qm")));
    QCoreApplication::installTranslator(&translator);
    SetCoreTranslation([](const char* chinese) { return Tr(chinese).toStdString(); });

    TrafficLogModel model;
    model.Record({1000, LogEntry::Direction::Sent, "AT+CLRVAR?\r\n", {}});
    model.Record({1200, LogEntry::Direction::Received, "OK\r\n", {}});
    QCoreApplication::processEvents();  // the rows join the document
    const auto shown = [&](int row) { return model.data(model.index(row), Qt::DisplayRole).toString().mid(12); };
    EXPECT_EQ(shown(0), QStringLiteral("  TX  AT+CLRVAR?\\r\\n"));
    EXPECT_EQ(shown(1), QStringLiteral("  RX  OK\\r\\n"));
    model.SetHex(true);
    EXPECT_EQ(shown(1), QStringLiteral("  RX  4F 4B 0D 0A"));

    const std::string saved = model.Text();
    EXPECT_NE(saved.find("  发送  41 54 2B"), std::string::npos) << saved;
    EXPECT_NE(saved.find("  接收  4F 4B 0D 0A\n"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("TX"), std::string::npos) << saved;

    SetCoreTranslation(nullptr);
    QCoreApplication::removeTranslator(&translator);
}

} // namespace
