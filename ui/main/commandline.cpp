#include "commandline.h"

#include "designfiles.h"
#include "form1.h"
#include "language.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace vorquel::ui {

namespace {

// The texts for the terminal, in the language in use.
class Text {
    Q_DECLARE_TR_FUNCTIONS(vorquel::ui::CommandLine)
};

void print(std::FILE* stream, const QString& text)
{
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
    std::fflush(stream);
}

// Qt's own options that take a value, left by the application only when
// the value is missing (the last argument), and those without one.
const QStringList QtValueOptions = {"style",         "stylesheet", "platform",        "platformpluginpath",
                                    "platformtheme", "plugin",     "qwindowgeometry", "geometry",
                                    "qwindowtitle",  "title",      "qwindowicon",     "icon",
                                    "display",       "name",       "session"};
const QStringList QtFlagOptions = {"reverse", "nograb", "dograb", "sync", "widgetcount", "testability"};

// The arguments less the options the application takes for itself, as it
// will leave them.
QStringList withoutQtOptions(const QStringList& arguments)
{
    QStringList rest;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (a == QLatin1String("--")) {
            rest += arguments.mid(i);
            break;
        }
        QString name = a.startsWith(QLatin1String("--")) ? a.mid(2) : a.startsWith(QLatin1Char('-')) ? a.mid(1) : QString();
        name = name.section(QLatin1Char('='), 0, 0);
        if (i > 0 && QtFlagOptions.contains(name))
            continue;
        if (i > 0 && QtValueOptions.contains(name) && (a.contains(QLatin1Char('=')) || i + 1 < arguments.size())) {
            if (!a.contains(QLatin1Char('=')))
                ++i;
            continue;
        }
        rest << a;
    }
    return rest;
}

} // namespace

CommandLine parseCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Vorquel"));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, Text::tr("aiuto"));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")}, Text::tr("versione"));
    parser.addOption(help);
    parser.addOption(version);
    parser.addPositionalArgument(QStringLiteral("FILE"), Text::tr("progetto"), QStringLiteral("[FILE]"));

    CommandLine line;
    if (arguments.size() > 1) {
        QString last = arguments.constLast();
        const QString typed = last;
        if (last.startsWith(QLatin1String("--")))
            last.remove(0, 1);
        if (last.startsWith(QLatin1Char('-')) && QtValueOptions.contains(last.mid(1))
            && !arguments.contains(QStringLiteral("--"))) {
            line.error = Text::tr("manca il valore dell'opzione %1").arg(typed);
            return line;
        }
    }
    const bool parsed = parser.parse(arguments.isEmpty() ? QStringList{QStringLiteral("vorquel")} : arguments);
    line.help = parser.isSet(help);
    line.version = parser.isSet(version);
    if (!parsed) {
        const QStringList unknown = parser.unknownOptionNames();
        if (unknown.isEmpty()) {
            line.error = parser.errorText();
            return line;
        }
        // The option as it was typed: --name, --name=value or a letter of -abc.
        const QString name = unknown.constFirst();
        const QString longForm = QStringLiteral("--") + name;
        const bool typedLong = arguments.contains(longForm)
            || std::any_of(arguments.begin(), arguments.end(),
                           [&](const QString& a) { return a.startsWith(longForm + QLatin1Char('=')); });
        line.error = Text::tr("opzione sconosciuta: %1").arg(typedLong ? longForm : QStringLiteral("-") + name);
        return line;
    }
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1)
        line.error = Text::tr("si apre un solo FILE alla volta, non %1").arg(files.size());
    else if (!files.isEmpty())
        line.file = files.constFirst();
    return line;
}

QByteArray nativeFileArgument(int argc, char** argv, const QString& file)
{
    for (int i = argc - 1; i > 0; --i)
        if (QString::fromLocal8Bit(argv[i]) == file)
            return QByteArray(argv[i]);
    return {};
}

bool openFromCommandLine(Form1& form1, int argc, char** argv, const QString& file)
{
    const QByteArray native = nativeFileArgument(argc, argv, file);
    // A name whose bytes are no valid text comes back from Qt garbled.
    if (!native.isEmpty() && QFile::encodeName(file) != native)
        return form1.files()->openNativeFile(native);
    return form1.openFile(file);
}

QString helpText()
{
    return Text::tr(
        "Uso: vorquel [opzioni] [FILE]\n"
        "Progetta e verifica un filtro attivo passa banda del secondo ordine a retroazione positiva.\n"
        "\n"
        "Opzioni:\n"
        "  -h, --help     mostra questo aiuto ed esce\n"
        "  -v, --version  mostra la versione ed esce\n"
        "\n"
        "Argomenti:\n"
        "  FILE           un progetto di Vorquel (.vorquel) da aprire all'avvio\n");
}

QString versionText()
{
    return QStringLiteral("Vorquel " VORQUEL_VERSION);
}

std::optional<int> answerHelpOrVersion(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    // Before the application, which needs a display: help, version and a
    // line that cannot be right whatever Qt takes from it.
    CommandLine line = parseCommandLine(withoutQtOptions(arguments));
    if (line.error.isEmpty() && !line.help && !line.version)
        return std::nullopt;
    // What is printed speaks the chosen language: an application without a
    // display holds its translations while the line is read again. The
    // program ends after this answer, with that application gone.
    int count = argc;
    std::unique_ptr<QCoreApplication> application;
    if (!QCoreApplication::instance()) {
        application = std::make_unique<QCoreApplication>(count, argv);
        useLanguage(chosenLanguage());
        line = parseCommandLine(withoutQtOptions(arguments));
    }
    if (!line.error.isEmpty())
        return reportCommandLineError(line);
    if (line.help) {
        print(stdout, helpText());
        return 0;
    }
    if (line.version) {
        print(stdout, versionText() + QLatin1Char('\n'));
        return 0;
    }
    return std::nullopt;
}

int reportCommandLineError(const CommandLine& line)
{
    print(stderr, Text::tr("vorquel: %1\nPer l'aiuto: vorquel --help\n").arg(line.error));
    return 2;
}

} // namespace vorquel::ui
