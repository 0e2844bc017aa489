// A presenter's word on a surface it cannot make: one line naming the size and the
// cause, then nothing, however often the size is tried again; each presenter says its
// own.
#include "saver/SurfaceProblem.h"

#include <gtest/gtest.h>

namespace sq {
namespace {

TEST(SurfaceProblem, SaysTheSizeAndTheCauseOnceAPresenter) {
  SurfaceProblem problem;
  EXPECT_EQ(problem.LineOnce(40000, 300, "too wide"), "starquill: no frame of 40000x300: too wide\n");
  EXPECT_EQ(problem.LineOnce(40000, 300, "too wide"), "");
  EXPECT_EQ(problem.LineOnce(1920, 1080, "no memory"), "");
  SurfaceProblem another;
  EXPECT_EQ(another.LineOnce(1920, 1080, "no memory"), "starquill: no frame of 1920x1080: no memory\n");
}

}  // namespace
}  // namespace sq
