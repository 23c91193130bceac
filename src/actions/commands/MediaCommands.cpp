/*
 * Carries out multimedia command strings with Qt's media player. mciExecute splits a string into
 * words, opens and closes sounds itself and hands the other verbs to onDevice, which acts on a
 * sound opened before. The opened sounds live in one map keyed by the lower-case alias, so an OPEN
 * must succeed before another verb can use its alias. Loading a file and a PLAY with "wait" run a
 * local event loop until the player reaches the awaited state or reports an error.
 */
#include "actions/commands/MediaCommands.h"

#include "actions/commands/SpecialCommand.h"
#include "base/LanguageTexts.h"
#include "base/Log.h"
#include "common/TextHelpers.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QEventLoop>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QProcess>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <map>
#include <memory>

namespace korva {

namespace {

constexpr int loadTimeoutMs = 5000;
constexpr double fullVolume = 1000.0; // the command strings' volume scale

// The player holds only a plain pointer to the output. Members are destroyed in reverse order, so
// the player goes first and never outlives the output it uses; keep this order of the fields.
struct MediaDevice {
    std::unique_ptr<QAudioOutput> output;
    std::unique_ptr<QMediaPlayer> player;
};

// Opened sounds by alias; aliases are compared ignoring case.
std::map<QString, MediaDevice>& devices()
{
    static std::map<QString, MediaDevice> opened;
    return opened;
}

std::function<bool()>& outputProbe()
{
    // Empty until a test sets it; audioOutputAvailable then asks the system.
    static std::function<bool()> probe;
    return probe;
}

MediaDevice* device(const QString& alias)
{
    const auto found = devices().find(alias.toLower());
    return found == devices().end() ? nullptr : &found->second;
}

// Lets window events through until the player's state says stop.
template <typename Signal, typename Done>
void waitFor(QMediaPlayer& player, Signal signal, Done done, int timeoutMs)
{
    // Checked before the loop starts, because a state already reached may send no further signal
    // and the loop would wait for nothing.
    if (done())
        return;
    const ScriptPauseScope pausing;
    QEventLoop loop;
    QObject::connect(&player, signal, &loop, [&] {
        if (done())
            loop.quit();
    });
    // An error ends the wait too, as the awaited state may then never come. A return therefore
    // does not prove that done() holds, and openAlias looks at the player's state again.
    QObject::connect(&player, &QMediaPlayer::errorOccurred, &loop, &QEventLoop::quit);
    // A timeout of 0 sets no limit.
    if (timeoutMs > 0)
        QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
}

// "open file alias name ...": the file keeps its letter case, the other words are lower case.
bool openAlias(const QString& file, const QStringList& words)
{
    const qsizetype aliasAt = words.indexOf(QStringLiteral("alias"));
    // Without an alias word the file name itself becomes the alias. "open ding.wav alias s1" is
    // stored as "s1", "open ding.wav" as "ding.wav".
    const QString alias = aliasAt >= 0 && aliasAt + 1 < words.size() ? words[aliasAt + 1] : file;
    // The old sound of this alias is dropped first, so it is gone even when the new file fails to
    // load.
    devices().erase(alias.toLower());
    MediaDevice opened;
    opened.output = std::make_unique<QAudioOutput>();
    opened.player = std::make_unique<QMediaPlayer>();
    opened.player->setAudioOutput(opened.output.get());
    opened.player->setSource(QUrl::fromLocalFile(file));
    QMediaPlayer& player = *opened.player;
    const auto loaded = [&player] {
        const QMediaPlayer::MediaStatus status = player.mediaStatus();
        // InvalidMedia also counts as the end of loading; success and failure are told apart after
        // the wait.
        return status != QMediaPlayer::LoadingMedia && status != QMediaPlayer::NoMedia;
    };
    waitFor(player, &QMediaPlayer::mediaStatusChanged, loaded, loadTimeoutMs);
    const QMediaPlayer::MediaStatus status = player.mediaStatus();
    // LoadingMedia at this point means that the wait ended before the file was ready. The sound
    // enters the map only after this check, so a failed open leaves no alias behind.
    if (player.error() != QMediaPlayer::NoError || status == QMediaPlayer::InvalidMedia || status == QMediaPlayer::NoMedia
        || status == QMediaPlayer::LoadingMedia)
        return false;
    devices()[alias.toLower()] = std::move(opened);
    return true;
}

// The number after the word, or -1 when the word is not there.
qint64 numberAfter(const QStringList& words, const QString& word)
{
    const qsizetype at = words.indexOf(word);
    // -1 can stand for a missing word because callers accept only values from 0 up. A following
    // word that is no number gives 0, as toLongLong does on failure.
    return at >= 0 && at + 1 < words.size() ? words[at + 1].toLongLong() : -1;
}

bool play(MediaDevice& d, const QStringList& words)
{
    QMediaPlayer& player = *d.player;
    const qint64 from = numberAfter(words, QStringLiteral("from"));
    const qint64 to = numberAfter(words, QStringLiteral("to"));
    if (from >= 0)
        player.setPosition(from);
    // Set at each play, so that a "repeat" of an earlier command does not carry over to this one.
    player.setLoops(words.contains(QLatin1String("repeat")) ? QMediaPlayer::Infinite : QMediaPlayer::Once);
    if (to >= 0) {
        QObject::connect(&player, &QMediaPlayer::positionChanged, &player, [&player, to](qint64 position) {
            if (position >= to)
                player.stop();
        });
    }
    player.play();
    // The wait has no time limit: it lasts until the sound stops or the player reports an error.
    if (words.contains(QLatin1String("wait")))
        waitFor(player, &QMediaPlayer::playbackStateChanged,
            [&player] { return player.playbackState() == QMediaPlayer::StoppedState; }, 0);
    return true;
}

bool setAudio(MediaDevice& d, const QStringList& words)
{
    const qint64 volume = numberAfter(words, QStringLiteral("to"));
    if (words.contains(QLatin1String("volume")) && volume >= 0) {
        // Scales 0..1000 to the 0..1 that Qt expects: 500 gives 0.5, and 1500 is first cut to 1000
        // and gives 1.0.
        d.output->setVolume(float(std::min<double>(double(volume), fullVolume) / fullVolume));
        return true;
    }
    // Acts on the output of this alias alone, also when the string says "audio all off". When both
    // words are there, "off" wins.
    if (words.contains(QLatin1String("audio")) && (words.contains(QLatin1String("off")) || words.contains(QLatin1String("on")))) {
        d.output->setMuted(words.contains(QLatin1String("off")));
        return true;
    }
    return false;
}

bool seek(MediaDevice& d, const QStringList& words)
{
    const qsizetype at = words.indexOf(QStringLiteral("to"));
    if (at < 0 || at + 1 >= words.size())
        return false;
    const QString where = words[at + 1];
    // A number is a position in milliseconds, so "to 2500" goes to 2.5 seconds; a word that is
    // neither start, end nor a number goes to 0.
    d.player->setPosition(where == QLatin1String("start") ? 0
            : where == QLatin1String("end")             ? d.player->duration()
                                                        : where.toLongLong());
    return true;
}

// Must name the same verbs as onDevice handles: a verb missing here is logged as not understood
// before its alias is looked up.
bool knownVerb(const QString& verb)
{
    static const QStringList verbs{QStringLiteral("play"), QStringLiteral("stop"), QStringLiteral("pause"),
        QStringLiteral("resume"), QStringLiteral("setaudio"), QStringLiteral("seek")};
    return verbs.contains(verb);
}

// The command on an opened alias; false for a command this does not know.
bool onDevice(const QString& verb, MediaDevice& d, const QStringList& words)
{
    if (verb == QLatin1String("play"))
        return play(d, words);
    if (verb == QLatin1String("stop")) {
        d.player->stop();
        return true;
    }
    if (verb == QLatin1String("pause")) {
        d.player->pause();
        return true;
    }
    if (verb == QLatin1String("resume")) {
        d.player->play();
        return true;
    }
    if (verb == QLatin1String("setaudio"))
        return setAudio(d, words);
    if (verb == QLatin1String("seek"))
        return seek(d, words);
    return false;
}

} // namespace

bool mciExecute(const QString& command)
{
    // Double quotes keep a path with blanks together as one word.
    const QStringList split = QProcess::splitCommand(command);
    if (split.isEmpty())
        return false;
    QStringList words;
    for (const QString& word : split)
        words << word.toLower();
    const QString& verb = words[0];
    if (verb == QLatin1String("open") && split.size() > 1)
        return openAlias(split[1], words);
    // value() gives an empty alias for a string of one word, where plain indexing would run out of
    // range.
    const QString alias = words.value(1);
    if (verb == QLatin1String("close")) {
        if (alias == QLatin1String("all"))
            devices().clear();
        else
            devices().erase(alias);
        // Closing an alias that is not open counts as success too.
        return true;
    }
    if (knownVerb(verb)) {
        // A command for an alias that is not open fails quietly, as a closed device does.
        MediaDevice* d = device(alias);
        return d && onDevice(verb, *d, words);
    }
    txLogEvent(glFillPlaceholder(txGetText(517, 3), command), QStringLiteral("sound"));
    return false;
}

bool audioOutputAvailable()
{
    if (outputProbe())
        return outputProbe()();
    return !QMediaDevices::audioOutputs().isEmpty();
}

void setAudioOutputProbe(std::function<bool()> probe) { outputProbe() = std::move(probe); }

void closeAllMedia() { devices().clear(); }

} // namespace korva
