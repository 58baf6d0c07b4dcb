// Checks that several renderer tests make alike: a command line that must draw with given
// options, one that must be refused, and a write that must fail with the renderer's own error.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Render/PictureWriters.h"
#include "Render/RenderOptions.h"

namespace RenderTest {

/// The command line draws, with exactly these options.
inline void ExpectOptions(const std::vector<std::string>& arguments,
                          const Render::TRenderOptions& expected) {
  SCOPED_TRACE(testing::PrintToString(arguments));
  const Render::TParseResult result = Render::ParseArguments(arguments);
  ASSERT_EQ(result.Outcome, Render::TParseOutcome::Render) << result.Error;
  EXPECT_EQ(result.Options, expected);
}

/// The error that refuses the command line, which must be refused in one line; empty, and a
/// failure of the test, when it is not.
inline std::string RefusalOf(const std::vector<std::string>& arguments) {
  const Render::TParseResult result = Render::ParseArguments(arguments);
  if (result.Outcome != Render::TParseOutcome::UsageError) {
    ADD_FAILURE() << testing::PrintToString(arguments) << " is not refused";
    return {};
  }
  EXPECT_EQ(result.Error.find('\n'), std::string::npos) << result.Error;
  return result.Error;
}

/// The message of the EWriteError that `write` throws; empty, and a failure of the test, when
/// it throws none.
inline std::string WriteErrorOf(const std::function<void()>& write) {
  try {
    write();
  } catch (const Render::EWriteError& error) {
    return error.what();
  }
  ADD_FAILURE() << "no error";
  return {};
}

}  // namespace RenderTest
