#include "common/image/runs/run_morphology.h"

#include <new>

#include "engine/core/morphology/run_passes.h"

namespace common {
namespace {

template <class Pass>
void run_pass(Pass pass, BasicImage& image, int n)
{
    throw_unless(image.type() == ImageType::bitonal, "run morphology: the image must be bitonal");
    if (n > 0 && pass(nullptr, n, image.bitmap(), image.bounds()) != 0) throw std::bad_alloc();
}

}  // namespace

void close_run_gaps_horizontal(BasicImage& image, int n)
{
    run_pass(talmir::fill_gaps_h, image, n);
}

void close_run_gaps_vertical(BasicImage& image, int n)
{
    run_pass(talmir::fill_gaps_v, image, n);
}

void widen_runs(BasicImage& image, int n)
{
    run_pass(talmir::dilate_runs_h, image, n);
}

void widen_runs_vertical(BasicImage& image, int n)
{
    run_pass(talmir::dilate_runs_v, image, n);
}

void shrink_runs(BasicImage& image, int n)
{
    run_pass(talmir::erode_runs_h, image, n);
}

void shrink_runs_vertical(BasicImage& image, int n)
{
    run_pass(talmir::erode_runs_v, image, n);
}

}  // namespace common
