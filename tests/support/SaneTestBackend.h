// The scanner library's own test backend, so that scanner tests acquire real pages with no
// device: a configuration folder of the test program's that names only that backend, and the
// backend's settings as each test asks for them.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>
#include <vector>

namespace korva::testing {

using SaneSetting = std::pair<const char*, const char*>;

// Two virtual sources by default, each giving a colour page of 40 x 30 mm at 25 dpi: 39 x 29
// pixels. Every setting the backend reads is written, since it trips over a missing one.
inline std::vector<SaneSetting> saneDefaults()
{
    return {{"number_of_devices", "2"}, {"mode", "Color"}, {"depth", "8"}, {"hand-scanner", "false"},
        {"three-pass", "false"}, {"three-pass-order", "RGB"}, {"resolution_min", "1.0"},
        {"resolution_max", "1200.0"}, {"resolution_quant", "1.0"}, {"resolution", "25.0"},
        {"test-picture", "\"Color pattern\""}, {"invert-endianess", "false"}, {"read-limit", "false"},
        {"read-limit-size", "1"}, {"read-delay", "false"}, {"read-delay-duration", "1000"},
        {"read-status-code", "\"Default\""}, {"fuzzy-parameters", "false"}, {"ppl-loss", "0"},
        {"non-blocking", "false"}, {"select-fd", "false"}, {"enable-test-options", "false"},
        {"geometry_min", "0.0"}, {"geometry_max", "200.0"}, {"geometry_quant", "1.0"}, {"tl_x", "0.0"},
        {"tl_y", "0.0"}, {"br_x", "40.0"}, {"br_y", "30.0"}};
}

// Writes the configuration the next start of the scanner library reads: the test backend with
// the defaults changed by `changes`, or no backend at all (no source). The library reads the
// folder's name once per process, so the folder lasts as long as the program.
inline void useSaneTestBackend(std::initializer_list<SaneSetting> changes = {}, bool withBackend = true)
{
    static QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    qputenv("SANE_CONFIG_DIR", QFile::encodeName(folder.path()));
    QFile dll(folder.filePath(QStringLiteral("dll.conf")));
    ASSERT_TRUE(dll.open(QIODevice::WriteOnly | QIODevice::Truncate));
    dll.write(withBackend ? "test\n" : "# no backend\n");
    std::vector<SaneSetting> settings = saneDefaults();
    for (const SaneSetting& change : changes)
        for (SaneSetting& setting : settings)
            if (QByteArray(setting.first) == change.first)
                setting.second = change.second;
    QFile conf(folder.filePath(QStringLiteral("test.conf")));
    ASSERT_TRUE(conf.open(QIODevice::WriteOnly | QIODevice::Truncate));
    for (const auto& [key, value] : settings)
        conf.write(QByteArray(key) + ' ' + value + '\n');
}

} // namespace korva::testing
