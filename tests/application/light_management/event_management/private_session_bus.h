#pragma once

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace test::light_management {

// A message bus of this test program standing in for the desktop session bus; set up before any test
// touches the session bus, so every connection to it reaches this one.
class PrivateSessionBus : public ::testing::Environment
{
public:
    void SetUp() override;
    void TearDown() override;

private:
    QTemporaryDir m_folder;
    QProcess m_daemon;
};

} // namespace test::light_management
