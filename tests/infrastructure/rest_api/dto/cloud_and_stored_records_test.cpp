#include "golden.h"

#include "infrastructure/monitoring_cloud/connectivity_response.h"
#include "infrastructure/om_solo_connection/om_solo_user_details.h"
#include "infrastructure/stored_autocomplete_options/stored_ip_autocomplete_options.h"
#include "infrastructure/stored_credentials/oauth_tokens.h"

#include <gtest/gtest.h>

#include <functional>

using test::Failure;

namespace {

constexpr const char* connectivityAnswer
    = R"({"eventSupport":{"active":false},"networkSettings":{"address":"cloud.example.net","auth":{"active":true,)"
      R"("password":"pa55","user":"ctrl-0815"},"lastErrorCode":"","mode":"Manual","port":8883,"protocol":"Tls"},)"
      R"("pushMode":{"active":true,"compressionLevel":0,"differenceMode":false,"interval":{"maximum":3600,)"
      R"("minimum":60,"value":120},"lastPushSuccessTime":"2026-01-01T00:00:00Z","lastPushSuccessful":true}})";

std::string connectivityWith(const std::function<void(dto::Json&)>& change)
{
    dto::Json answer = dto::Json::parse(connectivityAnswer);
    change(answer);
    return answer.dump();
}

TEST(ConnectivityRecords, ReadAndWriteBackWithTheStrictRules)
{
    const test::Golden rows[] = {
        { "full answer", connectivityAnswer,
            "ConnectivityResponse(eventSupport: EventSupport(active: false), networkSettings: "
            "NetworkSettings(address: "
            "cloud.example.net, auth: Auth(active: true, password: ***, user: ctrl-0815), lastErrorCode: , "
            "mode: "
            "Manual, port: 8883, protocol: Tls), pushMode: PushMode(active: true, compressionLevel: 0, "
            "differenceMode: false, interval: Interval(maximum: 3600, minimum: 60, value: 120), "
            "lastPushSuccessTime: "
            "2026-01-01T00:00:00Z, lastPushSuccessful: true))",
            connectivityAnswer },
    };
    test::expectGoldens<dto::cloud::ConnectivityResponse>(rows);

    const std::string noPushTime
        = connectivityWith([](dto::Json& a) { a["pushMode"].erase("lastPushSuccessTime"); });
    const std::string emptySupport
        = connectivityWith([](dto::Json& a) { a["eventSupport"] = dto::Json::object(); });
    const std::string textPort
        = connectivityWith([](dto::Json& a) { a["networkSettings"]["port"] = "8883"; });
    const std::string nullPassword
        = connectivityWith([](dto::Json& a) { a["networkSettings"]["auth"]["password"] = nullptr; });
    const test::FailureRow failures[] = {
        { "push time missing", noPushTime.c_str(), Failure::type,
            "ConnectivityResponse.pushMode.lastPushSuccessTime: expected a text, found nothing" },
        { "strict event support", emptySupport.c_str(), Failure::type,
            "ConnectivityResponse.eventSupport.active: expected a bool, found nothing" },
        { "port as text", textPort.c_str(), Failure::type,
            "ConnectivityResponse.networkSettings.port: expected an integer, found a text" },
        { "null password", nullPassword.c_str(), Failure::type,
            "ConnectivityResponse.networkSettings.auth.password: expected a text, found nothing" },
    };
    test::expectFailures<dto::cloud::ConnectivityResponse>(failures);
}

TEST(ConnectivityRecords, PasswordCountsForEqualityButNeverShows)
{
    const auto read = [](const std::string& text) {
        return dto::fromJson<dto::cloud::ConnectivityResponse>(dto::Json::parse(text));
    };
    const auto original = read(connectivityAnswer);
    const auto other
        = read(connectivityWith([](dto::Json& a) { a["networkSettings"]["auth"]["password"] = "x"; }));
    EXPECT_NE(original, other);
    EXPECT_EQ(dto::toText(original), dto::toText(other));
    EXPECT_FALSE(dto::toText(original).contains(u"pa55"));
}

TEST(StoredRecords, ReadAndWriteBack)
{
    const test::Golden tokens[] = {
        { "no refresh token: written as null", R"({"accessToken":"at-123"})",
            "OAuthTokens(accessToken: ***, refreshToken: ***)",
            R"({"accessToken":"at-123","refreshToken":null})" },
        { "both tokens", R"({"refreshToken":"rt-9","accessToken":"at-123"})",
            "OAuthTokens(accessToken: ***, refreshToken: ***)",
            R"({"accessToken":"at-123","refreshToken":"rt-9"})" },
    };
    test::expectGoldens<dto::OAuthTokens>(tokens);
    const test::FailureRow tokenFailures[] = {
        { "no access token", R"({"refreshToken":"rt"})", Failure::type,
            "OAuthTokens.accessToken: expected a text, found nothing" },
        { "numeric refresh token", R"({"accessToken":"a","refreshToken":5})", Failure::type,
            "OAuthTokens.refreshToken: expected a text, found an integer" },
    };
    test::expectFailures<dto::OAuthTokens>(tokenFailures);

    const test::Golden details[] = {
        { "three texts", R"({"email":"a@b.c","lastName":"Lovelace","firstName":"Ada"})",
            "OmSoloUserDetails(firstName: Ada, lastName: Lovelace, email: a@b.c)",
            R"({"firstName":"Ada","lastName":"Lovelace","email":"a@b.c"})" },
    };
    test::expectGoldens<dto::OmSoloUserDetails>(details);
    const test::FailureRow detailFailures[] = {
        { "no email", R"({"firstName":"Ada","lastName":"Lovelace"})", Failure::type,
            "OmSoloUserDetails.email: expected a text, found nothing" },
    };
    test::expectFailures<dto::OmSoloUserDetails>(detailFailures);

    const test::Golden options[] = {
        { "empty object", "{}", "IpAutoCompleteOptions(options: [])", R"({"options":[]})" },
        { "addresses in order", R"({"options":["10.0.0.2","quorvane.local"]})",
            "IpAutoCompleteOptions(options: [10.0.0.2, quorvane.local])",
            R"({"options":["10.0.0.2","quorvane.local"]})" },
    };
    test::expectGoldens<dto::IpAutoCompleteOptions>(options);
    const test::FailureRow optionFailures[] = {
        { "number in the list", R"({"options":["a",1]})", Failure::type,
            "IpAutoCompleteOptions.options[1]: expected a text, found an integer" },
    };
    test::expectFailures<dto::IpAutoCompleteOptions>(optionFailures);
    const dto::IpAutoCompleteOptions ab { { u"a"_qs, u"b"_qs } };
    const dto::IpAutoCompleteOptions ba { { u"b"_qs, u"a"_qs } };
    EXPECT_NE(ab, ba);
}

TEST(StoredRecords, RenewedAccessTokenKeepsTheRefreshToken)
{
    const dto::OAuthTokens tokens { u"old"_qs, u"refresh"_qs };
    const dto::OAuthTokens renewed = tokens.copyWith(u"new"_qs);
    EXPECT_EQ(renewed.accessToken, u"new"_qs);
    EXPECT_EQ(renewed.refreshToken, tokens.refreshToken);
}

} // namespace
