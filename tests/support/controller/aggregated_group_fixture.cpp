#include "support/controller/aggregated_group_fixture.h"

#include <QRegularExpression>

namespace test {

AggregatedGroupFixture::AggregatedGroupFixture()
{
    addListed(QStringLiteral("rest/devices/lights/groups"), "groups",
        Json { { "id", "g2" }, { "name", "Kitchen" }, { "type", "colorgroup" }, { "deviceCount", 0 },
            { "devices", Json::array() }, { "scenes", Json::array() }, { "tags", Json::array() } });
    for (const char* id : { "s1", "s12" }) {
        addListed(QStringLiteral("rest/devices/controls/switches"), "devices",
            Json { { "id", id }, { "type", "pushbutton" }, { "name", std::string("Button ") + id } });
    }
    addListed(QStringLiteral("rest/devices/controls/sensors"), "devices",
        Json { { "id", "ls1" }, { "type", "lightsensor" }, { "name", "Window" }, { "tags", Json::array() } });
}

domain::BasicSwitch AggregatedGroupFixture::pushButton(const QString& id, domain::SwitchFunction function)
{
    return domain::BasicSwitch({}, id, domain::Name::withoutValidation(QStringLiteral("Button ") + id), {},
        domain::ButtonState::released, function);
}

void AggregatedGroupFixture::addListed(const QString& collection, const char* listKey, Json object)
{
    const QString path = collection + u'/' + QString::fromStdString(object.at("id").get<std::string>());
    object["url"] = path.toStdString();
    Json list = controller->resources().get(collection).value();
    list[listKey].push_back(object);
    controller->resources().set(collection, list);
    controller->resources().set(path, object);
}

std::shared_ptr<infra::AggregatedGroup> AggregatedGroupFixture::find(const QString& groupId)
{
    const auto found = runTask(mapping->findByGroupId(groupId));
    found.rethrow();
    return *found.value;
}

QStringList AggregatedGroupFixture::writesSince(qsizetype from) const
{
    QStringList writes;
    for (qsizetype i = from; i < controller->requests().size(); ++i) {
        const SimulatedRequest& request = controller->requests().at(i);
        if (request.method == "GET")
            continue;
        QString line = QString::fromLatin1(request.method) + u' ' + request.path;
        if (!request.body.isEmpty())
            line += u' ' + QString::fromUtf8(request.body);
        writes.append(line);
    }
    return writes;
}

QString AggregatedGroupFixture::nameAt(const QString& path)
{
    const QString relative = path.startsWith(u'/') ? path.mid(1) : path;
    const auto object = controller->resources().get(relative);
    return object ? QString::fromStdString(object->value("name", "?"))
                  : QStringLiteral("missing ") + relative;
}

QStringList AggregatedGroupFixture::namesOf(const Json& members, const char* key)
{
    QStringList names;
    if (!members.contains(key))
        return names;
    for (const Json& member : members.at(key))
        names.append(QString::fromStdString(member.value("name", "?")));
    return names;
}

QStringList AggregatedGroupFixture::automation()
{
    static const QRegularExpression owned(QRegularExpression::anchoredPattern(
        QStringLiteral("rest/devices/(taskmodules|controls/sensors/groups)/[^/]+")));
    QStringList lines;
    const auto objects = controller->resources().objects();
    for (auto it = objects.cbegin(); it != objects.cend(); ++it) {
        if (!owned.match(it.key()).hasMatch())
            continue;
        const Json& object = it.value();
        QString line = QString::fromStdString(object.value("name", "?")) + QStringLiteral(" [")
            + QString::fromStdString(object.value("type", "?")) + u']';
        if (object.value("active", false))
            line += QStringLiteral(" active");
        if (object.contains("input") && object.at("input").is_string())
            line += QStringLiteral(" input=")
                + nameAt(QString::fromStdString(object.at("input").get<std::string>()));
        for (const char* key : { "outputs", "links", "devices" }) {
            const QStringList names = namesOf(object, key);
            if (!names.isEmpty())
                line += u' ' + QString::fromLatin1(key) + u'=' + names.join(u',');
        }
        lines.append(line);
    }
    lines.sort();
    return lines;
}

} // namespace test
