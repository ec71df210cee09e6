/* A C99 host whose hooks tag and offset their blocks. A block that bypasses them on its way out, or on its
 * way back, ends the program. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <talmir.h>

/* An expression that evaluates its condition in every build, unlike assert, so the calls under
   test can stand inside it. */
#define CHECK(condition) ((condition) ? (void)0 : (fprintf(stderr, "failed: %s\n", #condition), abort()))

/* OFFSET is a multiple of 16, so the shifted data keeps malloc's usual alignment. A row of bits
   takes 96 / 8 = 12 bytes. */
enum { OFFSET = 32, SIZE = 96, STRIDE = SIZE / 8, THREADS = 3 };

size_t use_own_heap(void);

static const char tag[OFFSET] = "a block of the host's";
/* Counted atomically, since the library may call the hooks from several threads at once. */
static long allocated, released;
static uint8_t page[SIZE * SIZE * 3], bits[SIZE * STRIDE];

/* Asks the routine for 32 bytes more, puts the tag there and returns the address behind it. */
static void* tagged_malloc(size_t size, void* (*routine)(size_t))
{
    char* block = routine(OFFSET + size);
    CHECK(block != NULL);
    __atomic_add_fetch(&allocated, 1, __ATOMIC_RELAXED);
    return (char*)memcpy(block, tag, OFFSET) + OFFSET;
}

/* Steps back to the real start of the block, so data must come from tagged_malloc. The tag is
   wiped before release, so a stale one cannot pass the check later. */
static void tagged_free(void* data, void (*routine)(void*))
{
    char* block = (char*)data - OFFSET;
    CHECK(memcmp(block, tag, OFFSET) == 0);
    __atomic_add_fetch(&released, 1, __ATOMIC_RELAXED);
    routine(memset(block, 0, OFFSET));
}

/* A next of 0 rewinds to the first row, and other values advance by one. Row 2 starts at byte 2 *
   96 * 3 = 576. */
static int32_t read_row(void* row, int32_t next, uint8_t* line)
{
    int* y = row;
    *y = next ? *y + 1 : 0;
    memcpy(line, page + *y * SIZE * 3, SIZE * 3);
    return 0;
}

/* Strings, paths, exceptions, toolkit images and threads. */
static void binarise(void)
{
    int row = 0;
    bi_handle* handle = bi_setup(read_row);
    CHECK(bi_set_debug_folder(handle, "a folder whose name is too long to be kept inside a string") == 0);
    CHECK(bi_set_debug_folder(handle, "malformed, and just as long as the one before: \xC0") == -1);
    CHECK((bi_set_smooth(handle, 248) | bi_set_undithering(handle, 1) | bi_set_nb_threads(handle, THREADS)) ==
          0);
    bi_set_image_pointer(handle, page);
    CHECK(bi_gradl_do(handle, &row, 3, SIZE, 0, SIZE, 0, SIZE, bits) == 0);
    bi_upset(handle);
}

/* Containers that outlive a call, and blocks that are handed to the host. */
static void segment(void)
{
    uint8_t* layers[3];
    tm_handle* symbols = tm_setup();
    mrc_handle* handle = mrc_setup();
    /* Reads the bitmap that binarise() has filled, so that has to run first. */
    CHECK(tm_do(symbols, bits, SIZE, SIZE, STRIDE) == 0);
    CHECK(mrc_do_segment_mem_with_threads(handle, 3, page, NULL, SIZE, SIZE, 0, &layers[0], 2 * SIZE,
                                          2 * SIZE, 2 * STRIDE, &layers[1], 9, 9, &layers[2], 9, 9,
                                          THREADS) == 0);
    tm_upset(symbols);
    mrc_upset(handle);
    /* Only the three layers may remain once both handles are gone. They belong to the host until
       mrc_free_image. */
    CHECK(allocated - released == 3);
    for (int i = 0; i < 3; ++i) mrc_free_image(NULL, layers[i]);
}

static void check_identity(void)
{
    const char* sha = talmir_get_sha();
    CHECK(strcmp(talmir_get_version_number(), "version of library: 15.3.44.20") == 0);
    CHECK(strcmp(talmir_get_branch_name(), "git branch: LTS_15.3.44.xx") == 0);
    /* The prefix takes 9 characters and the hash 40, which puts the terminator at index 49. */
    CHECK(strncmp(sha, "git sha: ", 9) == 0 && strspn(sha + 9, "0123456789abcdef") == 40 && sha[49] == 0);
}

int main(void)
{
    /* Dark marks 4 columns wide in every 12 and 9 rows high in every 16, equal in all three
       channels. */
    for (size_t i = 0; i < sizeof page; ++i)
        page[i] = i / 3 % SIZE % 12 < 4 && i / 3 / SIZE % 16 < 9 ? 20 : 235;
    talmir_redefine_malloc(tagged_malloc);
    talmir_redefine_free(tagged_free);

    check_identity();
    /* Still 0 after the identity strings and a C++ string of the host, so neither went through the
       hooks. */
    CHECK(use_own_heap() > 0 && allocated == 0);
    binarise();
    segment();
    CHECK(allocated > 0 && released == allocated);

    /* The hooks are removed only when no tagged block is left, since plain free could not take a
       shifted address. The counters must then stand still. */
    const long seen = allocated;
    talmir_redefine_malloc(NULL);
    talmir_redefine_free(NULL);
    binarise();
    CHECK(allocated == seen && released == seen);
    return EXIT_SUCCESS;
}
