// bench [KERNELS]: times the numerical layer against its peers, on one thread, and prints a Markdown table.
#include <dlfcn.h>
#include <gsl/gsl_rng.h>
#include <gsl/gsl_statistics_double.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/mkl/cblas.h"
#include "platform/mkl/kernels.h"
#include "platform/mkl/vsl.h"
#include "tesvel/vsl.h"

// Its header brings a second declaration of CBLAS with it.
extern "C" double gsl_ran_gaussian_ziggurat(const gsl_rng* engine, double sigma);

namespace {

using Vector = std::vector<double>;
using Work = std::function<void()>;
constexpr int million = 1000000;

template <class Function>
Function* openblas(const char* name) {
    static void* const library = dlopen("libopenblas.so.0", RTLD_NOW | RTLD_LOCAL | RTLD_DEEPBIND);
    void* function = library ? dlsym(library, name) : nullptr;
    if (!function) throw std::runtime_error(std::string("OpenBLAS has no ") + name);
    return reinterpret_cast<Function*>(function);
}

Vector random_vector(int n) {
    static std::mt19937 engine;
    Vector x(n);
    std::ranges::generate(x, [] { return std::uniform_real_distribution(-1.0, 1.0)(engine); });
    return x;
}

double seconds(const Work& work, int times) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < times; ++i) work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / times;
}

/// Prints the median time of each. They take turns, so that a busy machine slows both alike.
void compare(const std::string& what, const char* peer_name, const Work& ours, const Work& peer) {
    const Work* works[] = {&ours, &peer};
    int times[2] = {1, 1};
    Vector samples[2];
    for (int side = 0; side < 2; ++side) {
        while (seconds(*works[side], times[side]) * times[side] < 0.01) times[side] *= 2;
    }
    // Fewer rounds will do for work that takes seconds.
    const std::size_t rounds = seconds(peer, 1) < 1 ? 21 : 3;
    for (std::size_t round = 0; round < rounds; ++round) {
        for (int side = 0; side < 2; ++side) samples[side].push_back(seconds(*works[side], times[side]));
    }
    for (Vector& s : samples) std::ranges::sort(s);
    const double our_time = samples[0][rounds / 2], peer_time = samples[1][rounds / 2];
    std::printf("| %-36s | %-12s | %10.3f | %10.3f | %6.2f |\n", what.c_str(), peer_name, our_time * 1e6,
                peer_time * 1e6, peer_time / our_time);
}

/// A time means nothing if the answer is wrong.
void check(const Vector& ours, const Vector& peer) {
    const auto close = [](double a, double b) { return std::fabs(a - b) <= 1e-10 * (1 + std::fabs(b)); };
    if (!std::ranges::equal(ours, peer, close)) throw std::runtime_error("the results differ");
}

/// `call` runs the routine that it is given into the result that it is given.
template <class Routine>
void compare_blas(const std::string& what, Routine* ours, const char* name, int result_size, auto call) {
    Routine* peer = openblas<Routine>(name);
    Vector result(result_size), peer_result(result_size);
    compare(
        what, "OpenBLAS", [&] { call(ours, result.data()); }, [&] { call(peer, peer_result.data()); });
    check(result, peer_result);
}

void dgemm(int m, int k, int n) {
    const Vector a = random_vector(m * k), b = random_vector(k * n);
    const auto shape = std::to_string(m) + " x " + std::to_string(k) + " x " + std::to_string(n);
    compare_blas("dgemm, " + shape, cblas_dgemm, "cblas_dgemm", m * n, [&](auto routine, double* c) {
        routine(CblasRowMajor, CblasNoTrans, CblasNoTrans, m, n, k, 1, a.data(), k, b.data(), n, 0, c, n);
    });
}

void dgemv(int n) {
    const Vector a = random_vector(n * n), x = random_vector(n);
    const auto shape = std::to_string(n) + " x " + std::to_string(n);
    compare_blas("dgemv, " + shape, cblas_dgemv, "cblas_dgemv", n, [&](auto routine, double* y) {
        routine(CblasRowMajor, CblasNoTrans, n, n, 1, a.data(), n, x.data(), 1, 0, y, 1);
    });
}

void dasum() {
    const Vector x = random_vector(million);
    compare_blas("dasum, a million values", cblas_dasum, "cblas_dasum", 1,
                 [&](auto routine, double* sum) { *sum = routine(million, x.data(), 1); });
}

void variates() {
    Vector r(million);
    VSLStreamStatePtr stream = nullptr;
    vslNewStream(&stream, VSL_BRNG_MT19937, 1);
    gsl_rng* engine = gsl_rng_alloc(gsl_rng_mt19937);
    compare(
        "a million normal variates, MT19937", "GSL ziggurat",
        [&] {
            if (vdRngGaussian(VSL_RNG_METHOD_GAUSSIAN_BOXMULLER2, stream, million, r.data(), 0, 1) != 0) {
                throw std::runtime_error("no variates");
            }
        },
        [&] { std::ranges::generate(r, [&] { return gsl_ran_gaussian_ziggurat(engine, 1); }); });
    gsl_rng_free(engine);
    vslDeleteStream(&stream);
}

/// The variances or the covariance matrix of n rows of p columns, at the price that a cell pays: the table is
/// stored row after row, and a task first makes its own copy. GSL reads the table where it is.
void spread(int n, int p, bool is_matrix) {
    const Vector table = random_vector(n * p);
    Vector mean(p), raw(p), result(is_matrix ? p * p : p), peer_result(result.size());

    const auto ours = [&] {
        const auto x = vsl::column_after_column(table.data(), n, p);
        VSLSSTaskPtr task = nullptr;
        vsldSSNewTask(&task, &p, &n, &VSL_SS_MATRIX_STORAGE_ROWS, x.get(), nullptr, nullptr);
        vsldSSEditTask(task, VSL_SS_ED_MEAN, mean.data());
        vsldSSEditTask(task, VSL_SS_ED_2R_MOM, raw.data());
        vsldSSEditTask(task, is_matrix ? VSL_SS_ED_COV : VSL_SS_ED_2C_MOM, result.data());
        vsldSSCompute(task, is_matrix ? VSL_SS_COV : VSL_SS_2C_MOM, VSL_SS_METHOD_FAST);
        vslSSDeleteTask(&task);
    };
    const auto peer = [&] {
        for (int i = 0; i < p; ++i) {
            peer_result[is_matrix ? i * p + i : i] = gsl_stats_variance(&table[i], p, n);
            for (int j = 0; is_matrix && j < i; ++j) {
                peer_result[i * p + j] = peer_result[j * p + i] =
                    gsl_stats_covariance(&table[i], p, &table[j], p, n);
            }
        }
    };
    const auto shape = std::to_string(n) + " x " + std::to_string(p);
    compare((is_matrix ? "covariances, " : "variances, ") + shape, "GSL", ours, peer);
    check(result, peer_result);
}

/// What the machine alone charges for a block of the size of those copies. It differs widely between
/// machines.
double seconds_to_touch_new_memory() {
    const auto touch = [] {
        const auto block = std::make_unique_for_overwrite<volatile double[]>(million);
        for (int i = 0; i < million; i += 512) block[i] = 0;
    };
    return seconds(touch, 21);
}

void choose_kernels(const std::string& name) {
    const auto all = mkl::supported_kernels();
    const auto found = std::ranges::find(all, name, &mkl::Kernels::name);
    if (found == all.end()) throw std::runtime_error("this processor has no kernels named " + name);
    mkl::kernels() = *found;
}

}  // namespace

int main(int argc, char* argv[]) try {
    // Windows takes every larger block new from the system, and touching new memory is not free.
    mallopt(M_MMAP_THRESHOLD, 512 * 1024);

    if (argc > 1) choose_kernels(argv[1]);
    openblas<void(int)>("openblas_set_num_threads")(1);
    std::printf("Our kernels: %s. OpenBLAS's: %s.\n\n", mkl::kernels()->name,
                openblas<char*()>("openblas_get_corename")());
    std::printf("| %-36s | %-12s | %10s | %10s | %6s |\n", "work", "peer", "ours, us", "peer, us", "ratio");
    std::printf("|---|---|--:|--:|--:|\n");

    for (const int n : {257, 384, 511, 769, 1000}) dgemm(n, n, n);
    dgemm(3, 3, 3);
    dgemm(1, 1000, 1000);
    dgemm(1000, 1, 1000);
    dgemv(1000);
    dasum();
    variates();
    for (const bool is_matrix : {false, true}) {
        spread(20000, 50, is_matrix);
        spread(4096, 256, is_matrix);
    }
    std::printf("\nTouching 8 MB of new memory, as each of the last four must, takes %.0f us.\n",
                seconds_to_touch_new_memory() * 1e6);
} catch (const std::runtime_error& e) {
    std::fprintf(stderr, "bench: %s\n", e.what());
    return 1;
}
