// Times a whole consolidated 2019 record-file run against its selections alone, at several sizes of
// a grown copy of the demonstration's 2019 database, and prints for each size both times, their ratio,
// the time per written line, the slowest selections (time, executions, rows and time per row, text
// and Firebird's plan) and the peak memory; then the growth: the time per line at the largest size
// against the smallest.
//
//   registros_bench --base demo/dados/ARQ2019/QUVA2019.FDB [--dobras 10,12,14] [--rodadas R] [--cache DIR]
//                   [--copias-com-problemas] [--filhos-por-linha] [--servidor] [--saida DIR]
//                   [--diario 30000,60000,300000] [--referencia]
//
// Then the form's checks before a run, on journals of --diario lines (bench/VerificacoesRegistros.h;
// 0: none). bench/compara_registros.sh runs two builds' benchmarks on the same grown databases and
// compares their files byte for byte, their statements and their times.
//
// The demonstration's record-file movements (keys from 90000: commitments with items and schedules,
// liquidations, payments, a consignment paid on, revenue with items, transfers and every reversal)
// are doubled N times for each size (default 10, 12 and 14: 1,024, 4,096 and 16,384 copies; at
// 16,384 some 65,000 commitments with their liquidations, payments, withholdings, 50,000 revenue
// entries, transfers and reversals, 835,584 lines, 51 a copy; 15 doublings give 32,768 copies and a
// file of 132 MB); each grown database is built once into the cache folder (from the largest smaller
// one there) and reused. Like a year's database, the grown one keeps the index statistics of its
// first days: plans must not lean on them. Each copy moves the keys and sequence numbers by steps of
// 1,009 (kPassoDasChaves says why that step): every key stays unique and inside INTEGER up to 20
// doublings, and every line of the file is written at every size. The figures below taken before
// version 2 of the grown databases came from copies whose keys moved by 100,000: they were short of
// the payment requests, consignments and extra payments whose ids repeated (96 lines of 52,224 at
// 1,024 copies, 61,536 of 835,584 at 16,384).
//
// The copies look like a real year: the demonstration plants seven problems for the validation log
// (a creditor of type 03, one without CPF/CNPJ, a contract number holding a letter, an agreement
// without the court's code, an investment income without its kind), and a year does not carry seven
// problems per movement. The demonstration's own movements keep them, so the log is still written at
// every size (seven rows); the copies take the registered creditors, a whole contract number, a coded
// agreement and the income's kind (kCadastrosDasCopias), which leaves every line of the file in place.
// Nor does a year register three expense natures, as the demonstration does: the grown database
// holds some two thousand (kNaturezasDoAno), so a join that reads the register once per record shows.
// With --copias-com-problemas every copy keeps the problems (seven rows of log per copy, 114,688 at
// 16,384 copies), to measure what a long log costs; its databases are cached under a name of their
// own.
//
// Generation: the run as the form starts it, for all entities over the whole year, writing its file.
// Selections alone: every statement the generation opened a cursor with, recorded during a first,
// untimed run, replayed with its bound values (each text prepared once, as the run does; bind,
// execute, fetch every row and decode every column) in one read-only transaction as the run reads.
// Each round runs every size, generation and selections in turn; the medians count. The growth holds
// when the time per line at the largest size is within 1.5 times the smallest's. Goals: the run within
// 1.2 times its selections at every size, the growth, and memory that does not follow the file: the
// peak grows between the smallest size and the largest by no more than what the engine is configured
// to keep (its page cache, as MON$DATABASE gives it, and its sort space, TempCacheLimit as its
// configuration sets it or the default for its server mode; both printed, 16 + 64 MB here), or a
// quarter of the file's growth where that is more, both the whole peak and the peak less the log and
// summary; and the heap at its highest (our datasets, texts and buffers) less the log and summary by
// at most a quarter of the file's growth.
//
// Memory: each timed run's peak above what the process held when the run started. Before the run the
// heap's free pages go back to the system and the kernel's high-water mark of the process is set back
// (/proc/self/clear_refs), so the benchmark's own data (the selections recorded at every size, kept
// for the replays) and what an earlier run left count alike at every size. A sampler notes how much
// of the memory at its highest is the heap (our datasets and texts, the file's buffers); the rest is
// the engine's, which it maps outside the heap. What the heap still holds once the run has returned
// is its validation log and summary, the two tables the form shows afterwards. A row of the log
// holds two texts (the record, about 25 characters, and the problem, about 140): with 100,000 such
// rows a row cost 821 bytes, of which 326 its texts in UTF-16 and 208 the room to grow that joining
// a message from its parts leaves in a QString; the datasets now keep texts without it, so a row
// costs 613: its texts, their two headers (about 60), the record (112), its two values (80) and its
// place in the store and the view (about 30). Before, the figure was the process's peak after the
// first run of each size, the one recording the statements, so it counted the recorder's copy of
// every statement (196,657 at 16,384 copies) and the log.
//
// The processor time of the process (every thread) is taken beside each wall time; the goal holds
// for both. Timing every cursor opening and fetch (once, by hand) at 4,096 copies showed the engine's
// own calls take some 14 % longer inside the run (5.6 s) than in the replay (4.9 s), spread over the
// large selections in proportion: what the run does between two fetches costs the engine's caches.
// Our own work per line is the rest. A profile of the run at 4,096 copies (perf, cpu-clock at 1 kHz,
// the recording run and the timed one) gave it 1,682 samples of 10,728 at first: the rows' texts
// decoded into texts of their own and then copied into the line, identifiers joined from five or
// six texts each, amounts, dates and numbers formed as texts and appended, each row's name for the
// log joined whether or not a value lacked, and column names looked up by their hash on every row
// where two of a selection's names fell on one place of the address table. The line builder now
// takes a row's text column straight from the row's bytes, and amounts, dates and whole numbers
// straight into the line; identifiers are formed in one buffer; a row's name for the log is formed
// only when a value lacks; names on one place take the next. The same profile then gave 1,041
// samples of 9,546 (about 0.5 s a run). The largest left: the texts the writers still read to
// decide a field (LinhaRegistro::texto, 144, a third of it numbers read as text), the values copied
// into the line (campo, 136), ending and encoding the line (78) and the set of ids already written
// (primeiraVez, 63). Since then (same profile, 985 own samples of 9,860 in the two runs, 1,153 just
// before): a value goes into the line in one pass with its breaks blanked on the way (campo 154 to
// 62), a line's accents are encoded into the file's bytes without a text of their own (ending the
// line 63 to 35), a selection opened once per row is found by where its text lives and the texts of
// an order's withholdings and of a reversed order's requests are made once, not on every row
// (opening 62 to 28, an order's withholdings 124 to 96), a whole-number column goes into the line
// as its digits. The ids already written cost the same time but a quarter of the memory (below).
// In the two runs the engine's cursor openings took 2,538 samples against 2,291 in the replay
// (+11 %), its fetches 1,877 against 1,532 (+23 %): the engine's work at each fetch (the outer joins
// of a selection whose sort is inside its plan, reading the sorted rows) is what costs more when the
// run's own work and its per-row selections come between two fetches; the replay fetches each
// selection's rows back to back, then runs the per-row selections one after the other. A trial (not
// kept) that wrote over 256 KB or 1 MB of memory after each fetch of the replay made the replay's
// engine time, the writing's own time taken off, 5 % and 10 % longer at 4,096 copies.
//
// What the replay runs is what the run ran: every statement that opened a cursor, in its order,
// with its values, each text prepared once, in a read-only transaction of a new attachment as the
// run's (58 executions at every size; one selection per row, 26 texts and 12,337 executions at 1,024
// copies, 49,201 at 4,096: a commitment's items, 4,096 at 1,024 copies, a revenue entry's items,
// 3,072, an extra payment's withholdings of both sets and their details and a reversed order's
// requests and consignments, 1,024 each). No text is prepared again per entity or month and no
// selection is read twice; the replay decodes every column of every row, the run only those its
// writers read.
//
// Figures (medians of 3 rounds, 2 cores, load 2.3 to 3.5; generation / selections, ms):
//                                       1,024 copies     4,096 copies      16,384 copies
//   copies with the problems, before    2067 / 1231      7892 / 5072      31965 / 21569
//     ratio                                1.68             1.56              1.48
//   copies with the problems, now       1762 / 1275      7283 / 5231      28398 / 21937
//     ratio (processor time)            1.38 (1.37)      1.39 (1.41)       1.29 (1.31)
//   copies as a year, before            1654 / 1242      6561 / 5047      25744 / 20552
//     ratio (processor time)            1.33 (1.32)      1.30 (1.31)       1.25 (1.27)
//   copies as a year, values straight into the line (--dobras 10,12; load 3.8 to 4.1 against 4.8 to
//   3.3 for the run before it, same cores):
//     before                            1622 / 1232      6664 / 5202
//     ratio (processor time)            1.32 (1.33)      1.28 (1.30)
//     now                               1606 / 1258      6455 / 5254
//     ratio (processor time)            1.28 (1.28)      1.23 (1.25)
//     three more sets of 3 rounds now, load 5 to 8.8: 1.24 / 1.23, 1.25 / 1.24, 1.30 / 1.22
//     16,384 copies now, one round (load 4.1 to 3.8): 25085 / 20925, ratio 1.20 (1.21)
//   copies as a year, main and the per-line work above measured in turn (--dobras 10,12, four sets
//   of 3 rounds each, load 3.6 to 6.2; the replays of one build differ by up to 8 % between sets):
//     main                              1620 / 1315      6553 / 5568
//                                       1784 / 1350      6490 / 5348
//                                       1672 / 1424      6604 / 5581
//                                       1605 / 1357      6489 / 5398
//     ratios (processor time)           1.23, 1.32, 1.17, 1.18      1.18, 1.21, 1.18, 1.20
//                                       (1.24, 1.33, 1.18, 1.18)    (1.19, 1.23, 1.20, 1.22)
//     now                               1516 / 1266      6044 / 5060
//                                       1537 / 1290      6277 / 5193
//                                       1608 / 1362      6343 / 5324
//                                       1622 / 1345      6446 / 5132
//     ratios (processor time)           1.20, 1.19, 1.18, 1.21      1.19, 1.21, 1.19, 1.26
//                                       (1.20, 1.20, 1.19, 1.21)    (1.21, 1.22, 1.20, 1.26)
//     the generation 3 to 5 % shorter; the ratio within the goal in most sets, not in all: the
//     engine's longer fetches inside the run (above) are most of what is left above 1.
//     16,384 copies, 3 rounds (load 4.4 to 3.3): 26374 / 22265, ratio 1.18 (1.20); main (load 3.0
//     to 5.0): 26600 / 21391, ratio 1.23 (1.24)
//   copies as a year, version 2 of the grown databases (every line written; --dobras 12,14,15,
//   3 rounds, load 2.5 to 2.8): 4,096 copies 5684 / 5212, ratio 1.09 (1.11); 16,384 copies
//     23523 / 21227, 1.11 (1.13); 32,768 copies 45719 / 43299, 1.06 (1.08); 27.2, 28.2 and 27.4 us
//     per line
// Memory (MB above the run's start, same rounds):
//   copies with the problems, before: peak 22 / 60 / 158, of which log and summary 5 / 19 / 75
//   copies with the problems, now:    peak 22 / 59 / 146, of which log and summary 4 / 16 / 63
//   copies as a year, now:            peak 21 / 51 / 89 (heap 2 / 1 / 4, the engine and the rest
//                                     19 / 50 / 85), log and summary 0; files 4.1 / 16.1 / 64.1
//   copies as a year, ids in blocks:  peak 21 / 51 / 88 (heap 2 / 1 / 2, the engine and the rest
//                                     19 / 50 / 87); main at 16,384 copies 89 (heap 13: the ids
//                                     already written, a text each; kept in one doubling vector
//                                     they held 6 MB of heap but the peak rose to 94)
//   copies as a year, version 2 of the grown databases (--dobras 12,14,15, 3 rounds, load 2.5 to 2.8):
//                                     peak 51 / 88 / 98 (heap at the peak 3 / 2 / 7, at its own
//                                     highest 3 / 6 / 10; the engine and the rest 48 / 87 / 91);
//                                     files 16.5 / 66.2 / 132.4 MB
// The peak as a year grew 67 MB from 1,024 to 16,384 copies for 60 MB more of file, all the engine's:
// its page cache (2,048 pages of 8 KB) is full at 1,024 copies already, and at 16,384 the sorts of six
// selections reach the memory the engine keeps for sorts (TempCacheLimit, 64 MB, for the whole engine,
// not one database) plus its sort buffers. isql's Max memory above the attachment's start for entity 1
// at 16,384 copies (the transfers for the whole run): the extra payments 69 MB (three DISTINCT parts
// of some 70 columns, then their order), the payments 65, the transfers 64, the revenue entries 63,
// the commitments 61 (38 with the description read by its key after the sort), the liquidations 61;
// every other large selection 44 or less. None of these orders is given by an index (each sorts a
// join, a DISTINCT or a union), so none can go.
// That the growth is the engine's sort space and nothing of ours shows three ways. The file doubled
// from 16,384 to 32,768 copies (66 MB more) and the peak grew 10 MB, against 37 from 4,096 to
// 16,384: the run streams, and its peak stops where the engine's caches are full. The engine was
// then run with less sort space (an experiment, the program keeps the engine's default): at 16,384
// copies, 2 rounds each, alternated, pinned, load 1.8 to 4.2, TempCacheLimit 64 MB (the default)
// gave a peak of 88 MB (generation 23.0 to 25.6 s), 16 MB gave 47 (24.2 and 24.9 s) and 0 gave 38
// (22.9 and 24.2 s): 48 MB less sort space, 41 MB less peak, 64 MB less, 50 less, and no time to
// speak of, the sorts the engine writes out landing in the system's file cache. With no sort space
// the peak is 20 / 31 / 38 / 45 MB at 1,024 / 4,096 / 16,384 / 32,768 copies (1 round, load 3.1 to
// 4.7), the engine and the rest 34 and 35 MB at the two largest. Firebird 3 takes the limit from
// firebird.conf alone, for the whole process: its firebird.conf marks it neither per database nor
// per connection (as it does DefaultDbCachePages), given through isc_dpb_config it changed nothing
// (88 MB, 2 rounds), and Firebird's own tracker (issue 7928) says it was a limit per process until
// version 4. So the memory goal allows what the engine is configured to keep, read from the running
// engine and its configuration rather than written here: its page cache and its sort space (16 +
// 64 MB), or a quarter of the file's growth where that is more; the 64 MB it allowed before were
// less than the two limits together.
// What is ours grows too, but by little: the heap at its own highest was 3 / 6 / 10 MB at 4,096 /
// 16,384 / 32,768 copies, and 19 at 65,536 (16 doublings, one round, load 2.6 to 2.0: peak 113 MB,
// the engine and the rest 94, file 265 MB), some 7 % of the file's growth. It is the ids already
// written (ChavesEscritas): the records that may repeat an id (types 11, 20, 21, 22 and 25) write
// eight a copy, 524,288 at 65,536 copies, some 36 bytes each with their place in the address table
// (twice the ids, both tables held while it doubles); the run must remember them to write each id
// once. From 32,768 to 65,536 copies the engine's part grew 3 MB and the heap 9 to 12. The heap's
// goal is a quarter of the file's growth, less the log and summary.
//
// The run's statements. The children of a step's rows (a commitment's items and schedule, a revenue
// entry's items, an order's withholdings of both sets and their details, a reversed order's requests
// and consignments) were read by a selection opened once per row: 12 statements a copy, 12,337 at
// 1,024 copies and 196,657 at 16,384, which the replay repeated one by one, so the ratio could not
// see them. They are read now by one statement per step and entity that runs each row's selection
// inside the database (record_files/generator/FilhosRegistro.h): 58 statements at every size, which
// the goal "statements" judges (the largest size opens as many as the smallest). --filhos-por-linha
// reads them one selection per row, to compare; the files are the same bytes either way and as
// main's (bench/compara_registros.sh at 1,024 and 16,384 copies).
// Embedded, opening a selection costs the engine a few microseconds (the replay's items of a
// commitment: 65,536 openings, 32,768 rows, 420 ms): one statement per step saves little there, and
// what the block adds is its keys' selection, the step's rows read once more (isql at 16,384 copies,
// entity 1: 0.13 to 0.47 s each; the withholdings' three blocks start from the withholdings, written
// as outer joins, 0.27 -> 0.10 s), against the PSQL loop's openings, cheaper than the program's. At
// 16,384 copies, 2 alternating rounds (load 32 to 58): the children's selections replayed 4,313 and
// 4,537 ms one per row, 4,735 and 5,429 ms as blocks; the generation 23.6 and 25.8 s main, 23.5
// and 36.6 s now (the second round under a load of 54).
// Through a server every statement is a trip over the connection, and one per row costs the run
// what the rows do: --servidor runs everything through a Firebird server of the benchmark's own on
// 127.0.0.1 (support/TestServer; the engine's memory is then the server's, outside this process).
// 3 alternating rounds of --filhos-por-linha and the blocks (load 20 to 56), generation: 1,024
// copies 6,105 (5,728 to 7,369) against 2,352 ms (2,312 to 2,525); 16,384 copies 96.9 s (89.0 to
// 99.8) against 31.5 s (28.0 to 35.0), the replay 85.7 against 28.8 s.
//
// Environment: REGISTROS_BENCH_SELECOES=N lists N slowest selections (5), REGISTROS_BENCH_PLANOS=1
// every plan of each (sub-selects first), REGISTROS_BENCH_SQL=1 their whole text.

#include "platform/data/TFDConnection.h"
#include "platform/db/Attachment.h"
#include "platform/db/EngineConfig.h"
#include "platform/db/Statement.h"
#include "platform/db/StatementRecorder.h"
#include "platform/db/Transaction.h"
#include "platform/sys/Errors.h"
#include "record_files/RegistraArquivosRegistro.h"
#include "record_files/generator/TDmGeraArquivos.h"
#include "support/FakeDialogService.h"
#include "support/TestDatabase.h"
#include "support/TestServer.h"
#include "bench/Escalas.h"
#include "bench/VerificacoesRegistros.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QThread>

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <limits>
#include <map>
#include <thread>

using namespace vesko;

namespace {

// The memory one generation takes, and what it is made of. Before the run, the heap's free pages go
// back to the system and the kernel's high-water mark of the process is set back to what it holds
// then, so the benchmark's own data (the selections recorded at every size, kept for the replays) and
// what an earlier run left count alike at every size: the peak above that start is the run's. While
// the run goes, a sampler notes how much of the memory at its highest is the heap (our datasets,
// texts and the file's buffers); the rest is the engine's own (its page cache, sorts and statements,
// which it maps outside the heap).
class MemoriaDaGeracao {
public:
    MemoriaDaGeracao() {
        malloc_trim(0);
        std::FILE *f = std::fopen("/proc/self/clear_refs", "w");
        m_zerado = f && std::fputs("5", f) >= 0;
        if (f)
            m_zerado = std::fclose(f) == 0 && m_zerado;
        m_inicio = residente();
        m_heapInicio = heap();
        m_amostrador = std::thread([this] {
            // The heap's own highest is read twice a second: reading it walks the heap's free lists
            // under their locks, some 4 ms with the recorded selections of three sizes held (every
            // 50 ms it made the run's processor time 8 to 10 % longer than its wall time), and the
            // datasets and texts that would grow with the file stay for seconds.
            for (int n = 0; !m_fim.load(std::memory_order_relaxed); ++n) {
                const qint64 r = residente();
                if (r > m_maior) {
                    m_maior = r;
                    m_heapNoMaior = heap();
                    m_heapMaior = std::max(m_heapMaior, m_heapNoMaior);
                } else if (n % 100 == 0)
                    m_heapMaior = std::max(m_heapMaior, heap());
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        });
    }
    ~MemoriaDaGeracao() { termina(); }
    MemoriaDaGeracao(const MemoriaDaGeracao &) = delete;
    MemoriaDaGeracao &operator=(const MemoriaDaGeracao &) = delete;

    struct Pico {
        double acimaMb = 0;    // the run's peak above its start
        double heapMb = 0;     // of which the heap's growth, at the highest the sampler saw
        double heapPicoMb = 0; // the heap's own highest above its start, wherever it fell
        double tabelasMb = 0;  // the heap still held once the run has ended: its log and summary
        bool exato = true;     // false: the kernel's mark could not be set back (the whole process's peak)
    };
    // Once the run has returned, while its log and summary are still held for the form to show.
    void notaTabelas() { m_pico.tabelasMb = double(std::max<qint64>(0, heap() - m_heapInicio)) / 1048576.0; }
    Pico termina() {
        if (m_amostrador.joinable()) {
            m_fim = true;
            m_amostrador.join();
            const qint64 pico = std::max(m_maior, marcaDoKernel());
            m_pico.acimaMb = double(pico - m_inicio) / 1048576.0;
            m_pico.heapMb = double(std::max<qint64>(0, m_heapNoMaior - m_heapInicio)) / 1048576.0;
            m_pico.heapPicoMb =
                double(std::max<qint64>(0, std::max(m_heapMaior, heap()) - m_heapInicio)) / 1048576.0;
            m_pico.exato = m_zerado;
        }
        return m_pico;
    }

private:
    static qint64 residente() {
        std::FILE *f = std::fopen("/proc/self/statm", "r");
        long paginas = 0, residentes = 0;
        if (f) {
            if (std::fscanf(f, "%ld %ld", &paginas, &residentes) != 2)
                residentes = 0;
            std::fclose(f);
        }
        return qint64(residentes) * sysconf(_SC_PAGESIZE);
    }
    static qint64 heap() {
        const struct mallinfo2 m = mallinfo2();
        return qint64(m.uordblks + m.hblkhd);
    }
    static qint64 marcaDoKernel() {
        QFile f(QStringLiteral("/proc/self/status"));
        if (f.open(QIODevice::ReadOnly))
            for (const QByteArray &linha : f.readAll().split('\n'))
                if (linha.startsWith("VmHWM:"))
                    return linha.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
        return 0;
    }
    bool m_zerado = false;
    qint64 m_inicio = 0, m_heapInicio = 0, m_maior = 0, m_heapNoMaior = 0, m_heapMaior = 0;
    std::atomic<bool> m_fim{false};
    std::thread m_amostrador;
    Pico m_pico;
};

// --servidor: the runs and the replays reach the databases through a Firebird server of the
// benchmark's own on 127.0.0.1 (as a town hall's stations reach its server), where every statement
// costs a trip over the connection; else the embedded engine opens the files.
vesko::test::TestServer *gServidor = nullptr;

db::ConnectionSettings conexaoDe(const QString &banco) {
    db::ConnectionSettings s;
    s.database = gServidor ? gServidor->database(banco) : banco;
    if (gServidor) {
        s.user = gServidor->user();
        s.password = gServidor->password();
    }
    return s;
}

void say(const QString &text) {
    std::printf("%s\n", qPrintable(text));
    std::fflush(stdout);
}

// Raise it whenever the grown databases change, so no cached database of an older shape is reused.
// 2: the copies' keys and numbers move by steps of 1,009 (kPassoDasChaves). 3: a year's register of
// expense natures (kNaturezasDoAno).
const int kVersao = 3;

// Each copy moves every key column and sequence number by its pass's offset, 2^p steps of this at
// pass p. Every moved key of the demonstration's movements lies between 90001 and 90901, its
// sequence numbers between 501 and 909: after p passes the movements fill 2^p ranges of one step
// each that never meet, so no key or number repeats. The file prints a moved value with its last
// digits only: eight in a payment request's id (SOLPAGyy + 8) and a consignment's (CONSyy + 8), six
// for the order number in an extra payment's (PAGEXTyy + 6 + 6). A step prime to 10 keeps those
// last six digits apart for 75,322 copies (the inverse of 1,009 modulo 10^6 times the six orders'
// differences), the eight up to 99,000 copies, and INTEGER up to 20 doublings (90,901 +
// 1,048,575 x 1,009). Before, keys moved by 100,000 and numbers by 1,000: the keys passed eight
// digits from 1,000 copies on (SOLPAG and CONS ids repeated and their lines were written once: 1,000
// of 1,024 at 1,024 copies, 1,000 of 16,384 at 16,384) and INTEGER at 15 doublings (90,901 + 32,767
// x 100,000); the order numbers' six digits repeated every 1,000 copies (PAGEXT: 2,000 lines of
// 2,048 at 1,024 copies, of 32,768 at 16,384). baseCrescida checks the span and INTEGER before each
// build.
constexpr qint64 kPassoDasChaves = 1009;

// Each movement table with the key columns and sequence numbers a copy moves and the key the
// table's trigger fills.
struct Tabela {
    const char *nome;
    QStringList chaves;
    QString gerada;
    QString filtro; // the demonstration movements and their copies
    // Columns a copy takes repaired (unless the copies keep the demonstration's problems): the
    // column and the expression it is copied from.
    QList<QPair<QString, QString>> reparos = {};
};

// What the copies carry in place of the demonstration's planted problems: a creditor of type 03 and
// one without CPF/CNPJ become the registered bank and person, the contract whose number holds a
// letter one whose number is whole, the agreement without the court's code one with it, and the
// investment income gets its kind. Registered once per grown database, before its first copy.
const char *kCadastrosDasCopias[] = {
    "INSERT INTO CONTRATOS (CODIGO, GANTOR) VALUES ('CT-91', '12')",
    "INSERT INTO CADCONV (PK_CADCONV, CONVENIO, NUMCONV, NUMCONV_PADRAOTCE) VALUES (90002, 90006, 'CV-6/2019', '000006')",
};

// A year's register of expense natures: some two thousand, where the demonstration registers the
// three its movements take. Every commitment, liquidation and incorporation record joins its nature,
// so a join that reads the whole register per record costs its size times the records; the added
// natures are of a category no movement has (9) and codes none takes, so every line stays the same.
// Registered once per grown database, before its first copy, in both kinds of copies.
const char *const kNaturezasDoAno =
    "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 2000) DO BEGIN "
    "INSERT INTO TABCATEC (PK_TABCATEC, CATEC, NOME, COD_TCE, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO) "
    "VALUES (100000 + :I, '9' || LPAD(:I, 7, '0'), 'NATUREZA ' || :I, '9' || LPAD(:I, 7, '0'), '9', MOD(:I, 7), "
    "LPAD(MOD(:I, 90), 2, '0'), LPAD(MOD(:I / 90, 99), 2, '0'), LPAD(MOD(:I, 13), 2, '0')); I = I + 1; END END";

const QList<Tabela> &tabelas() {
    static const QList<Tabela> t = {
        {"DESPES", {"PKEMP", "PKEMPA", "NEMPG"}, "PK_DESPES", "PKEMP >= 90000",
         {{"CODIF", "CASE CODIF WHEN 90011 THEN 90007 WHEN 90012 THEN 90008 ELSE CODIF END"},
          {"CONTRATO", "CASE CONTRATO WHEN 'CT-90' THEN 'CT-91' ELSE CONTRATO END"}}},
        {"DESPESITEM", {"PKEMP"}, "PK_DESPESITEM", "PKEMP >= 90000"},
        {"DESPESCRO", {"PKEMP"}, "PK_DESPESCRO", "PKEMP >= 90000"},
        {"VIEWLIQ", {"PKEMP"}, "PK_VIEWLIQ", "PKEMP >= 90000"},
        {"VIEWLIQ_ESTORNO", {"PKEMP"}, {}, "PKEMP >= 90000"},
        {"NOTA", {"PKEMP"}, "PK_NOTA", "PKEMP >= 90000"},
        {"DESSUB", {"PKEMP"}, "PK_DESSUB", "PKEMP >= 90000"},
        {"SUBORD", {"PK_SUBORD", "PKEMP", "ORDPG"}, {}, "PKEMP >= 90000"},
        {"ORDPAG", {"ORDPG", "ORDPGSEQ"}, "PK_ORDPAG", "ORDPG >= 90000"},
        {"CHEQORD", {"PK_CHEQORD", "ORDPG"}, {}, "ORDPG >= 90000"},
        {"ORDPAG_ESTORNO", {"ORDPG", "SOLICITACAO"}, {}, "ORDPG >= 90000"},
        {"RECEIT", {"PK_RECEIT", "NLANC", "PKEMP"}, {}, "NLANC >= 90000",
         {{"CONVENIO", "CASE CONVENIO WHEN 90005 THEN 90006 ELSE CONVENIO END"},
          {"TIPOAPLICACAO", "CASE WHEN FICHA = 90303 THEN COALESCE(TIPOAPLICACAO, '01') ELSE TIPOAPLICACAO END"}}},
        {"DESSUB_RETENCAO", {"PK_DESSUB_RETENCAO", "PKEMP", "CODRETENCAO", "CODRETPAGO", "RECEIT"}, {},
         "PKEMP >= 90000"},
        {"VIEWVAPAG", {"PKEMP", "ORDPG"}, {}, "PKEMP >= 90000"},
        {"RECEIT_ESTORNO", {"NLANC", "NLANC_ORIGEM"}, {}, "NLANC >= 90000"},
        {"RECEIT_RESTITUICAO", {"NLANC"}, {}, "NLANC >= 90000"},
        {"TRANSFERENCIA", {"NTRANSF"}, "PK_TRANSFERENCIA", "NTRANSF >= 90000"},
        {"TRANSFENTIDADE", {"PK_TRANSFENTIDADE", "TRANSFENTIDADE"}, {}, "TRANSFENTIDADE >= 90000"},
    };
    return t;
}

QStringList colunas(db::Attachment &a, const QString &tabela) {
    db::Transaction tr(a, db::Transaction::Mode::ReadOnly);
    db::Statement st(tr, QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS "
                                        "WHERE RDB$RELATION_NAME = :T AND RDB$UPDATE_FLAG = 1 ORDER BY RDB$FIELD_POSITION"));
    st.bind(QStringLiteral("T"), tabela);
    st.execute();
    QStringList c;
    while (st.fetch())
        c << st.value(0).toString();
    return c;
}

// Before a build goes on from `feitas` doublings to `dobras`: on the demonstration's own movements
// every moved column must span less than one step (else two copies would share a key), and at every
// size the largest moved value plus the offsets still to come must stay inside INTEGER.
void verificaChaves(db::Attachment &a, int feitas, int dobras) {
    const qint64 aVir = ((qint64(1) << dobras) - (qint64(1) << feitas)) * kPassoDasChaves;
    db::Transaction tr(a, db::Transaction::Mode::ReadOnly);
    for (const Tabela &t : tabelas())
        for (const QString &c : t.chaves) {
            db::Statement st(tr, QStringLiteral("SELECT MIN(%1), MAX(%1) FROM %2 WHERE %3")
                                     .arg(c, QLatin1String(t.nome), t.filtro));
            st.execute();
            if (!st.fetch() || st.value(1).isNull())
                continue;
            const qint64 menor = st.value(0).toInt64(), maior = st.value(1).toInt64();
            if (feitas == 0 && maior - menor >= kPassoDasChaves)
                throw Error(QStringLiteral("%1.%2 spans %3 to %4, a step of the copies' keys or more")
                                .arg(QLatin1String(t.nome), c)
                                .arg(menor)
                                .arg(maior));
            if (maior + aVir > std::numeric_limits<qint32>::max())
                throw Error(QStringLiteral("%1.%2 would pass INTEGER at %3 doublings")
                                .arg(QLatin1String(t.nome), c)
                                .arg(dobras));
        }
}

// Doubles the movements: every row of the demonstration's keys (and earlier copies) once more,
// moved by the offset, repaired unless the copies keep the demonstration's problems.
void dobra(db::Attachment &a, qint64 deslocamento, bool comProblemas) {
    db::Transaction tr(a);
    for (const Tabela &t : tabelas()) {
        const QString nome = QLatin1String(t.nome);
        QStringList valores;
        const QStringList cols = colunas(a, nome);
        for (const QString &c : cols) {
            const auto reparo = std::find_if(t.reparos.cbegin(), t.reparos.cend(), [&](const auto &r) { return r.first == c; });
            if (!comProblemas && reparo != t.reparos.cend())
                valores << reparo->second;
            else if (c == t.gerada)
                valores << QStringLiteral("NULL");
            else if (t.chaves.contains(c))
                valores << QStringLiteral("%1 + %2").arg(c).arg(deslocamento);
            else
                valores << c;
        }
        db::Statement(tr, QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %1 WHERE %4")
                              .arg(nome, cols.join(u", "), valores.join(u", "), t.filtro))
            .execute();
    }
    tr.commit();
}

QString baseCrescida(const QString &base, const QString &cache, int dobras, bool comProblemas) {
    // Each kind of copies has a name of its own, so a cache built with the other is never taken.
    const auto arquivo = [&](int n) {
        return QDir(cache).filePath((comProblemas ? QStringLiteral("registros_2019_v%1_problemas_%2.fdb")
                                                  : QStringLiteral("registros_2019_v%1_ano_%2.fdb"))
                                        .arg(kVersao)
                                        .arg(n));
    };
    const QString alvo = arquivo(dobras);
    if (QFileInfo::exists(alvo))
        return alvo;
    QDir().mkpath(cache);
    const QString construindo = alvo + QStringLiteral(".tmp");
    QFile::remove(construindo);
    // A smaller size already built is the same database some doublings earlier: go on from it.
    int feitas = dobras;
    while (feitas > 0 && !QFileInfo::exists(arquivo(feitas)))
        --feitas;
    const QString origem = feitas > 0 ? arquivo(feitas) : base;
    if (!QFile::copy(origem, construindo))
        throw Error(QStringLiteral("cannot copy %1").arg(origem));
    {
        db::ConnectionSettings s;
        s.database = construindo;
        db::Attachment a = db::Attachment::attach(s);
        verificaChaves(a, feitas, dobras);
        if (feitas == 0) {
            db::Transaction tr(a);
            db::Statement(tr, QString::fromLatin1(kNaturezasDoAno)).execute();
            if (!comProblemas) {
                for (const char *sql : kCadastrosDasCopias)
                    db::Statement(tr, QString::fromUtf8(sql)).execute();
            }
            tr.commit();
        }
        for (int p = feitas; p < dobras; ++p) {
            dobra(a, (qint64(1) << p) * kPassoDasChaves, comProblemas);
            say(QStringLiteral("copies: %1").arg(qint64(1) << (p + 1)));
        }
        a.detach();
    }
    if (!QFile::rename(construindo, alvo))
        throw Error(QStringLiteral("cannot rename %1").arg(construindo));
    return alvo;
}

// What the engine is configured to keep in memory whatever the file: the database's page cache, as
// the running engine holds it, and the sort space it keeps before it writes sorts to its temporary
// files (TempCacheLimit, for the whole engine). Both fill as the database grows and then stay: the
// run's peak may grow by that much between the sizes, and no more unless the file grows four times
// as much.
struct MemoriaDoMotor {
    qint64 paginas = 0, bytesPorPagina = 0, ordenacao = 0;
    bool ordenacaoConfigurada = false;
    double cacheMb() const { return double(paginas * bytesPorPagina) / 1048576.0; }
    double ordenacaoMb() const { return double(ordenacao) / 1048576.0; }
    double mb() const { return cacheMb() + ordenacaoMb(); }
};

MemoriaDoMotor memoriaDoMotor(const QString &banco) {
    MemoriaDoMotor m;
    db::Attachment a = db::Attachment::attach(conexaoDe(banco));
    {
        db::Transaction tr(a, db::Transaction::Mode::ReadOnly);
        db::Statement st(tr, QStringLiteral("SELECT MON$PAGE_BUFFERS, MON$PAGE_SIZE FROM MON$DATABASE"));
        st.execute();
        if (st.fetch()) {
            m.paginas = st.value(0).toInt64();
            m.bytesPorPagina = st.value(1).toInt64();
        }
    }
    a.detach();
    m.ordenacaoConfigurada = db::engineSetting("TempCacheLimit").has_value();
    m.ordenacao = db::engineSortMemoryLimit();
    return m;
}

// A generation's time and lines, and the rows of its validation log.
struct Geracao : Medida {
    int linhasLog = 0;
    QMap<QString, int> porProblema; // the log's rows by their text, every number written 9
    qint64 filhosPorLinha = 0;      // rows that read their children by their own selection
};

// --filhos-por-linha: every row reads its children by its own selection, as the record layouts give
// them (the reading the file is compared with, and the statements per row it costs).
bool gFilhosPorLinha = false;

Geracao gera(const QString &banco, const QString &saida, MemoriaDaGeracao &memoria) {
    vesko::data::TFDConnection conexao(QStringLiteral("Conexao"));
    conexao.Params() = conexaoDe(banco);
    conexao.Open();
    auto dm = TGeracaoFactory::GetInstanciaDmGeracao(2019, conexao);
    static_cast<TDmGeraArquivos &>(*dm).FilhosPorLinha = gFilhosPorLinha;
    QElapsedTimer t;
    t.start();
    const qint64 cpu = cpuMsDoProcesso();
    if (!dm->GeraCSVporEntidade(QDate(2019, 1, 1), QDate(2019, 12, 31), QString(), saida, 2)) {
        // What stopped it, as the form would have shown it: its last message and the log's first rows.
        QString motivo;
        if (const auto *dialogos = dynamic_cast<const vesko::test::FakeDialogService *>(&vesko::ui::dialogs()))
            if (!dialogos->texts().isEmpty())
                motivo += QStringLiteral("\n  message: ") + dialogos->texts().constLast();
        // The log's rows by their text, every number written 9, so the few that held it back show.
        vesko::data::TClientDataSet &log = dm->GetDataSourceLog();
        static const QRegularExpression numeros(QStringLiteral("[0-9]+"));
        QMap<QString, int> porProblema;
        for (log.First(); !log.Eof(); log.Next())
            ++porProblema[log.FieldByName(u"DETALHE")->AsString().trimmed().replace(numeros, QStringLiteral("9"))];
        for (auto [texto, n] : porProblema.asKeyValueRange())
            motivo += QStringLiteral("\n  log: %1 rows \"%2\"").arg(n).arg(texto);
        throw Error(QStringLiteral("the run stopped at a pre-check or kept the file back") + motivo);
    }
    Geracao m;
    m.ms = t.elapsed();
    m.cpuMs = cpuMsDoProcesso() - cpu;
    m.filhosPorLinha = static_cast<TDmGeraArquivos &>(*dm).FilhosLidosPorLinha;
    memoria.notaTabelas();
    vesko::data::TClientDataSet &log = dm->GetDataSourceLog();
    m.linhasLog = log.RecordCount();
    static const QRegularExpression numeros(QStringLiteral("[0-9]+"));
    for (log.First(); !log.Eof(); log.Next())
        ++m.porProblema[log.FieldByName(u"DETALHE")->AsString().trimmed().replace(numeros, QStringLiteral("9"))];
    QFile f(saida);
    if (f.open(QIODevice::ReadOnly))
        while (!f.atEnd())
            m.linhas += f.readLine().endsWith('\n') ? 1 : 0;
    return m;
}

qint64 mediana(QList<qint64> v) {
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v[v.size() / 2];
}

double medianaMb(QList<double> v) {
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v[v.size() / 2];
}

// One size of the grown database: its recorded selections and the rounds' figures.
struct Tamanho {
    int dobras = 0;
    QString banco;
    std::vector<db::RecordedStatement> selecoes;
    MemoriaDaGeracao::Pico gravando;          // the first run's, recording its selections
    QList<double> acimaMb, heapMb, tabelasMb; // each timed run's peak above its start, its heap's part, its log's
    QList<double> heapPicoMb;                 // each timed run's heap at its own highest
    bool picoExato = true;
    qint64 bytes = 0;  // of the file written
    QList<qint64> geracao, leitura, cpuGeracao, cpuLeitura;
    Geracao g;
    Medida s;

    qint64 copias() const { return qint64(1) << dobras; }
    double picoMb() const { return medianaMb(acimaMb); }
    double usPorLinha() const { return g.linhas > 0 ? 1000.0 * double(mediana(geracao)) / double(g.linhas) : 0.0; }
    PorLinha porLinha() const { return {QStringLiteral("%1 copies").arg(copias()), usPorLinha()}; }
};

void relata(const Tamanho &t) {
    const qint64 mg = mediana(t.geracao), ml = mediana(t.leitura);
    say(QString());
    say(QStringLiteral("== %1 copies (%2 doublings)").arg(t.copias()).arg(t.dobras));
    say(QStringLiteral("generation:      %1 ms (median), %2 lines, %3 us per line, %4 rows of log")
            .arg(mg)
            .arg(t.g.linhas)
            .arg(t.usPorLinha(), 0, 'f', 1)
            .arg(t.g.linhasLog));
    QList<QPair<int, QString>> tipos;
    for (auto it = t.g.porProblema.cbegin(); it != t.g.porProblema.cend(); ++it)
        tipos.append({it.value(), it.key()});
    std::sort(tipos.begin(), tipos.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    for (qsizetype i = 0; i < std::min<qsizetype>(tipos.size(), 5); ++i)
        say(QStringLiteral("  log: %1 rows \"%2\"").arg(tipos[i].first, 7).arg(tipos[i].second));
    say(QStringLiteral("selections only: %1 ms (median), %2 statements, %3 rows; %4 rows of the steps read their "
                       "children by their own selection")
            .arg(ml)
            .arg(t.selecoes.size())
            .arg(t.s.linhas)
            .arg(t.g.filhosPorLinha));
    const double razao = ml > 0 ? double(mg) / double(ml) : 0.0;
    say(QStringLiteral("ratio:           %1").arg(razao, 0, 'f', 2) + metas().noMaximo(razao, 1.2));
    const qint64 cg = mediana(t.cpuGeracao), cl = mediana(t.cpuLeitura);
    const double razaoCpu = cl > 0 ? double(cg) / double(cl) : 0.0;
    say(QStringLiteral("CPU:             generation %1 ms, selections %2 ms (medians), ratio %3")
            .arg(cg)
            .arg(cl)
            .arg(razaoCpu, 0, 'f', 2) +
        metas().noMaximo(razaoCpu, 1.2));
    say(QStringLiteral("slowest selections (last round; ms, executions, rows, us per row, text, plan):"));
    for (const QString &linha : selecoesLentas(t.s.porSelecao, t.banco, QStringLiteral("REGISTROS_BENCH")))
        say(linha);
    const double acima = t.picoMb(), heap = medianaMb(t.heapMb), tabelas = medianaMb(t.tabelasMb);
    say(QStringLiteral("peak memory:     %1 MB above the run's start (median; the heap %2 MB, of which %3 MB stay with the "
                       "log and summary after the run; the engine and the rest %4 MB; the heap at its own highest "
                       "%9 MB), file %5 MB; the first run, recording its selections: %6 MB (heap %7 MB)%8")
            .arg(acima, 0, 'f', 0)
            .arg(heap, 0, 'f', 0)
            .arg(tabelas, 0, 'f', 0)
            .arg(acima - heap, 0, 'f', 0)
            .arg(double(t.bytes) / 1048576.0, 0, 'f', 1)
            .arg(t.gravando.acimaMb, 0, 'f', 0)
            .arg(t.gravando.heapMb, 0, 'f', 0)
            .arg(t.picoExato ? QString() : QStringLiteral(" (the kernel's peak could not be set back: whole process)"))
            .arg(medianaMb(t.heapPicoMb), 0, 'f', 0));
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral("Times a 2019 record-file run against its selections alone, at several sizes."));
    p.addHelpOption();
    p.addOptions({
        {QStringLiteral("base"), QStringLiteral("The demonstration's 2019 database."), QStringLiteral("file")},
        {QStringLiteral("dobras"), QStringLiteral("Times the movements are doubled, one size each (comma-separated)."),
         QStringLiteral("n,n,..."), QStringLiteral("10,12,14")},
        {QStringLiteral("rodadas"), QStringLiteral("Timed rounds of each."), QStringLiteral("n"), QStringLiteral("3")},
        {QStringLiteral("cache"), QStringLiteral("Folder of the grown databases."), QStringLiteral("dir"),
         QDir::tempPath() + QStringLiteral("/vesko_registros_bench")},
        {QStringLiteral("copias-com-problemas"),
         QStringLiteral("The copies keep the demonstration's planted problems (seven rows of log each).")},
        {QStringLiteral("filhos-por-linha"),
         QStringLiteral("Every row reads its children (items, withholdings...) by its own selection.")},
        {QStringLiteral("saida"), QStringLiteral("Keep each size's file in this folder, to compare two builds' files."),
         QStringLiteral("dir")},
        {QStringLiteral("diario"),
         QStringLiteral("Journal lines of the form's checks, one size each (comma-separated; 0: none)."),
         QStringLiteral("n,n,..."), QStringLiteral("30000,60000,300000")},
        {QStringLiteral("referencia"),
         QStringLiteral("Also time the court's revenue check and compare its rows with the program's.")},
        {QStringLiteral("servidor"),
         QStringLiteral("Reach the databases through a Firebird server on 127.0.0.1 (its own, started here).")},
    });
    p.process(app);
    if (!QFileInfo(p.value(QStringLiteral("base"))).isFile()) {
        std::fprintf(stderr, "registros_bench: --base must name the demonstration's QUVA2019.FDB (./run.sh builds it)\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("FIREBIRD_LOCK"))
        vesko::test::useOwnFirebirdLock();
    gFilhosPorLinha = p.isSet(QStringLiteral("filhos-por-linha"));
    const QString guarda = p.value(QStringLiteral("saida"));
    if (!guarda.isEmpty())
        QDir().mkpath(guarda);
    try {
        say(QStringLiteral("load average: %1").arg(cargaMedia()));
        std::vector<Tamanho> tamanhos;
        for (const double n : listaDeTamanhos(p.value(QStringLiteral("dobras")), QStringLiteral("dobras"), 0, 20, true)) {
            Tamanho t;
            t.dobras = int(n);
            tamanhos.push_back(std::move(t));
        }
        RegistraArquivosRegistro();
        vesko::test::FakeDialogService dialogos;
        const QString saida = QDir(p.value(QStringLiteral("cache"))).filePath(QStringLiteral("registros_2019.csv"));
        // Every size is built before any is run: a larger one is made from a copy of a smaller, which
        // no server may hold open while it is copied.
        for (Tamanho &t : tamanhos)
            t.banco = baseCrescida(p.value(QStringLiteral("base")), p.value(QStringLiteral("cache")), t.dobras,
                                   p.isSet(QStringLiteral("copias-com-problemas")));
        if (p.isSet(QStringLiteral("servidor"))) {
            gServidor = vesko::test::TestServer::instance();
            if (!gServidor)
                throw Error(QStringLiteral("no server: ") + vesko::test::TestServer::failure());
            say(QStringLiteral("server: %1").arg(gServidor->host()));
        }
        for (Tamanho &t : tamanhos) {
            {
                MemoriaDaGeracao memoria;
                db::StatementRecorder gravador;
                gera(t.banco, saida, memoria);
                t.gravando = memoria.termina();
                t.selecoes = gravador.statements();
            }
            t.bytes = QFileInfo(saida).size();
            say(QStringLiteral("recorded: %1 copies, %2 statements").arg(t.copias()).arg(t.selecoes.size()));
        }
        // Each round runs every size, the generation and its selections in turn, so a change of the
        // machine's load falls on all of them alike.
        const int rodadas = std::max(1, p.value(QStringLiteral("rodadas")).toInt());
        for (int r = 0; r < rodadas; ++r) {
            for (Tamanho &t : tamanhos) {
                {
                    MemoriaDaGeracao memoria;
                    t.g = gera(t.banco, saida, memoria);
                    const MemoriaDaGeracao::Pico pico = memoria.termina();
                    t.acimaMb << pico.acimaMb;
                    t.heapMb << pico.heapMb;
                    t.tabelasMb << pico.tabelasMb;
                    t.heapPicoMb << pico.heapPicoMb;
                    t.picoExato = t.picoExato && pico.exato;
                }
                t.s = repeteSelecoes(conexaoDe(t.banco), t.selecoes);
                t.geracao << t.g.ms;
                t.leitura << t.s.ms;
                t.cpuGeracao << t.g.cpuMs;
                t.cpuLeitura << t.s.cpuMs;
                if (!guarda.isEmpty() && r + 1 == rodadas) {
                    const QString copia = QDir(guarda).filePath(QStringLiteral("registros_2019_%1.csv").arg(t.dobras));
                    QFile::remove(copia);
                    if (!QFile::copy(saida, copia))
                        throw Error(QStringLiteral("cannot copy the file to %1").arg(copia));
                }
                say(QStringLiteral("round %1, %2 copies: generation %3 ms, CPU %4 ms (peak %5 MB above its start), "
                                   "selections %6 ms, CPU %7 ms (load %8)")
                        .arg(r + 1)
                        .arg(t.copias())
                        .arg(t.g.ms)
                        .arg(t.g.cpuMs)
                        .arg(t.acimaMb.back(), 0, 'f', 0)
                        .arg(t.s.ms)
                        .arg(t.s.cpuMs)
                        .arg(cargaMedia()));
            }
        }
        for (const Tamanho &t : tamanhos)
            relata(t);
        const Tamanho &menor = tamanhos.front(), &maior = tamanhos.back();
        say(QString());
        say(linhaCrescimento(QStringLiteral("growth:          "), menor.porLinha(), maior.porLinha()));
        // The run's statements are a fixed number per step and entity: a selection opened once per
        // row of a step makes them grow with the year.
        say(QStringLiteral("statements:      %1 at %2 copies, %3 at %4 copies")
                .arg(maior.selecoes.size())
                .arg(maior.copias())
                .arg(menor.selecoes.size())
                .arg(menor.copias()) +
            metas().exatamente(qint64(maior.selecoes.size()), qint64(menor.selecoes.size())));
        // The run streams its selections into the file: the memory it causes does not follow the
        // file's size. The engine's page cache and sort space fill as the database grows, up to what
        // the engine is configured to keep; past that, the peak may grow only with a quarter of the
        // file's growth.
        const MemoriaDoMotor motor = memoriaDoMotor(maior.banco);
        const double crescimentoMb = maior.picoMb() - menor.picoMb();
        const double arquivoMb = double(maior.bytes - menor.bytes) / 1048576.0;
        const double permitidoMb = std::max(motor.mb(), arquivoMb / 4);
        say(QStringLiteral("engine's memory: page cache %1 pages of %2 bytes (%3 MB), sort space %4 MB "
                           "(TempCacheLimit, %5): %6 MB")
                .arg(motor.paginas)
                .arg(motor.bytesPorPagina)
                .arg(motor.cacheMb(), 0, 'f', 0)
                .arg(motor.ordenacaoMb(), 0, 'f', 0)
                .arg(motor.ordenacaoConfigurada ? QStringLiteral("set") : QStringLiteral("its default"))
                .arg(motor.mb(), 0, 'f', 0));
        const double heapMb = medianaMb(maior.heapMb) - medianaMb(menor.heapMb);
        say(QStringLiteral("peak memory grew %1 MB for %2 MB more of file (the heap at the peak %3 MB, the "
                           "engine and the rest %4 MB)")
                .arg(crescimentoMb, 0, 'f', 0)
                .arg(arquivoMb, 0, 'f', 0)
                .arg(heapMb, 0, 'f', 0)
                .arg(crescimentoMb - heapMb, 0, 'f', 0) +
            metas().noMaximo(crescimentoMb, permitidoMb, 0));
        // The validation log grows with the rows it names (here seven per copy of the movements), not
        // with the file: apart from it and the summary, the run's peak must not follow the file either.
        const double tabelasMb = medianaMb(maior.tabelasMb) - medianaMb(menor.tabelasMb);
        say(QStringLiteral("  of which the log and summary %1 MB (%2 rows of log more); the rest grew %3 MB")
                .arg(tabelasMb, 0, 'f', 0)
                .arg(maior.g.linhasLog - menor.g.linhasLog)
                .arg(crescimentoMb - tabelasMb, 0, 'f', 0) +
            metas().noMaximo(crescimentoMb - tabelasMb, permitidoMb, 0));
        // Our own memory (the datasets, texts and the file's buffers, all in the heap) has no cache
        // to fill: at its highest, less the log and summary, it grows by a quarter of the file's
        // growth at most.
        const double heapPicoMb = medianaMb(maior.heapPicoMb) - medianaMb(menor.heapPicoMb);
        say(QStringLiteral("the heap at its highest grew %1 MB, less the log and summary %2 MB")
                .arg(heapPicoMb, 0, 'f', 0)
                .arg(heapPicoMb - tabelasMb, 0, 'f', 0) +
            metas().noMaximo(heapPicoMb - tabelasMb, arquivoMb / 4, 0));
        say(QStringLiteral("cores: %1").arg(QThread::idealThreadCount()));
        const QString diario = p.value(QStringLiteral("diario"));
        if (diario != QLatin1String("0"))
            verificacoes::executa(p.value(QStringLiteral("base")), p.value(QStringLiteral("cache")),
                                  listaDeTamanhos(diario, QStringLiteral("diario"), 100, 10000000, true), rodadas,
                                  p.isSet(QStringLiteral("referencia")));
        say(QStringLiteral("load average: %1").arg(cargaMedia()));
        metas().fecha();
    } catch (const Error &e) {
        std::fprintf(stderr, "registros_bench: %s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
