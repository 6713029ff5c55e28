// A simulated controller for trying the application by hand and for the end-to-end tests: the demo
// installation (or the large one) over HTTPS at the given address, a certificate made for this run, a log of
// every request, and an mDNS advertisement when an Avahi daemon runs.
#include "support/controller/demo_installation.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QHostAddress>
#include <QProcess>
#include <QTextStream>

#include <cstdio>
#include <memory>

namespace {

// What the command line settled. parse() fills the fields by position, so their order here must
// stay the same as in its initializer.
struct Options
{
    // Null when the text given is no address, which parse() refuses.
    QHostAddress address;
    quint16 port = 8443;
    QString user;
    // Has no default on the command line; an empty one is refused.
    QString password;
    // Empty when no log is wanted; main() then writes to the null device.
    QString logPath;
    // False for "wifi" and, until parse() has checked the text, for a misspelt kind too.
    bool apex = false;
    bool large = false;
};

// Gives no options after writing the reason to the error output, and main() then ends with code 2.
// Values are checked after all of them were read, so only the first problem found is reported.
std::optional<Options> parse(const QCoreApplication& application)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Simulated Quorvane controller"));
    parser.addHelpOption();
    const QCommandLineOption address(QStringLiteral("address"), QStringLiteral("IPv4 address to listen on."),
        QStringLiteral("ip"), QStringLiteral("127.0.0.1"));
    const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("Port to listen on."),
        QStringLiteral("port"), QStringLiteral("8443"));
    const QCommandLineOption user(QStringLiteral("user"), QStringLiteral("Administrator's name."),
        QStringLiteral("name"), QStringLiteral("administrator"));
    const QCommandLineOption password(
        QStringLiteral("password"), QStringLiteral("Administrator's password."), QStringLiteral("password"));
    const QCommandLineOption log(QStringLiteral("request-log"),
        QStringLiteral("File that receives one line per request."), QStringLiteral("file"));
    const QCommandLineOption kind(QStringLiteral("kind"),
        QStringLiteral(
            "The controller's kind: \"wifi\" (a controller with a hotspot) or \"apex\" (wired only, "
            "with the light-plan import)."),
        QStringLiteral("kind"), QStringLiteral("wifi"));
    const QCommandLineOption installation(QStringLiteral("installation"),
        QStringLiteral(
            "What the controller holds: \"demo\" (a small office) or \"large\" (4,096 lights on 64 "
            "lines, 256 groups, 128 scenes, 10 floors of 200 rooms, 20,000 positions)."),
        QStringLiteral("installation"), QStringLiteral("demo"));
    parser.addOptions({ address, port, user, password, log, kind, installation });
    // Ends the process itself for --help and for an unknown option, so the code below sees only
    // arguments that could be parsed.
    parser.process(application);
    Options options { QHostAddress(parser.value(address)), quint16(parser.value(port).toUInt()),
        parser.value(user), parser.value(password), parser.value(log),
        parser.value(kind) == QStringLiteral("apex"), parser.value(installation) == QStringLiteral("large") };
    if (options.address.isNull() || options.password.isEmpty()) {
        std::fputs("an IPv4 --address and a --password are needed\n", stderr);
        return std::nullopt;
    }
    // The flag alone cannot tell "wifi" from a typing error: "--kind wired" leaves apex false, and
    // only this second look at the text refuses it. The installation is checked the same way.
    if (!options.apex && parser.value(kind) != QStringLiteral("wifi")) {
        std::fputs("--kind is \"wifi\" or \"apex\"\n", stderr);
        return std::nullopt;
    }
    if (!options.large && parser.value(installation) != QStringLiteral("demo")) {
        std::fputs("--installation is \"demo\" or \"large\"\n", stderr);
        return std::nullopt;
    }
    return options;
}

// Announced through the Avahi daemon for as long as the simulator runs, under the instance name controllers
// use (the application lists only those); nothing when no daemon answers.
std::unique_ptr<QProcess> advertise(const test::Persona& persona, quint16 port, QObject* owner)
{
    // Waits for the check to finish. A program that cannot be started gives a negative code, so a
    // machine without Avahi ends up here as well.
    if (QProcess::execute(QStringLiteral("avahi-daemon"), { QStringLiteral("--check") }) != 0)
        return nullptr;
    // The caller's pointer deletes the process, which also takes it off the owner's list of
    // children. The pointer must therefore go before the owner does, as it does in main().
    // Deleting a running QProcess kills it, and that ends the advertisement.
    auto publisher = std::make_unique<QProcess>(owner);
    // Only the error output is passed on; the publisher's normal output stays out of the lines
    // main() prints for its reader.
    publisher->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Returns without waiting for the service to be registered.
    publisher->start(QStringLiteral("avahi-publish"),
        { QStringLiteral("-s"), QStringLiteral("quorvaneapp[") + persona.serialNumber + u']',
            QStringLiteral("_http._tcp"), QString::number(port),
            QStringLiteral("serialnumber=") + persona.serialNumber,
            QStringLiteral("id=") + persona.advertisedId, QStringLiteral("hostname=qv-office"),
            QStringLiteral("mode=Master"), QStringLiteral("CONFIG_STEP=config_finished") });
    return publisher;
}

} // namespace

// Sets everything up in order, prints what a caller needs to connect, then serves until the event
// loop ends. The controller, the log and the publisher are locals, so they live exactly as long as
// that loop.
int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const std::optional<Options> options = parse(application);
    if (!options)
        return 2;
    // The persona brings the kind's own data, such as its serial number; only the name and
    // password come from the command line.
    test::Persona persona = options->apex ? test::Persona::apexSuperuser() : test::Persona::wifiSuperuser();
    persona.user = options->user;
    persona.password = options->password;

    const test::TestCertificate& certificate = test::TestCertificate::primary();
    test::SimulatedController controller(options->address, certificate, options->port);
    if (options->large)
        test::installLargeDemoInstallation(controller, persona);
    else
        test::installDemoInstallation(controller, persona);

    // A file is opened in either case, so the handler below needs no check for a missing log.
    // Appending keeps the lines of earlier runs.
    QFile log(options->logPath.isEmpty() ? QStringLiteral("/dev/null") : options->logPath);
    if (!log.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
        std::fputs("the request log cannot be opened\n", stderr);
        return 2;
    }
    QObject::connect(&controller, &test::SimulatedController::requestAnswered,
        [&log](const test::SimulatedRequest& request, int status) {
            // Each temporary stream hands its text to the file when its statement ends, which
            // keeps the pieces in order. A line reads like "GET rest/system/clock signature=valid
            // status=200".
            QTextStream(&log) << request.method << ' ' << request.path
                              << " signature=" << (request.signatureValid ? "valid" : "invalid")
                              << " status=" << status;
            // What was sent, on one line, so that a test can read what the application saved.
            if (!request.body.isEmpty())
                QTextStream(&log) << " body=" << request.body.left(4000).simplified();
            QTextStream(&log) << '\n';
            // Makes the line readable at once to a test that follows the file while the simulator
            // runs.
            log.flush();
        });
    const auto publisher = advertise(persona, options->port, &application);

    QTextStream out(stdout);
    // Printed once the installation is in place and the advertisement was tried, so a script may
    // take these lines as the sign to begin.
    out << "fingerprint " << certificate.fingerprint << '\n'
        << "listening " << controller.host() << ':' << controller.port() << '\n'
        << "advertised " << (publisher ? "yes" : "no") << '\n';
    // Needed before exec(), which does not return while the simulator serves; the text would
    // otherwise sit in the buffer.
    out.flush();
    return QCoreApplication::exec();
}
