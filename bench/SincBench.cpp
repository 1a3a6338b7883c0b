// Times whole SINC generations against their selections alone, on a large synthetic year of an
// accounting database at several scales, and prints for each scale the lines written, the medians
// of both sides, the time per written line and per table row read, their ratios, the slowest
// selections with their plans and the peak memory; then the growth of the time per table row read,
// and of the rows read, from the smallest scale to the largest, and the statements' counts.
//
//   sinc_bench [--ano 2021..2025] [--escalas 0.1,0.4,1.6] [--rodadas N] [--bimestres 6,1] [--cache DIR]
//              [--outro-gerador <another build's tests/tools/gerar_sinc>]
//
// The synthetic year is 2025. Another year (--ano) is the same database moved to it as the demo
// builder moves its 2023 and 2024: every date of every table moved by whole years, the years of the
// data with them, and the installation's fiscal year (CADCLI.MEXER), so that the year's own
// generator reads the same movements in its own period (before 2023 the entities, organs and units
// also get the court codes those years' files carry); the moved database is swept before it is cached, so that no run pays to clean up the
// old versions of the rows the move rewrote. Years before 2023 generate group 1 (their generator
// always runs a group's entities, and group 1 holds all ten); from 2023 the run is consolidated.
//
// At scale 1 the database holds one municipality's ten entities (town hall, council and funds, in
// court groups of several entities), 200,000 commitments over the twelve months with their
// liquidations, payments and payment orders, 20,000 payable remainders of earlier years and their
// cancellations, 100,000 revenue entries of four kinds, a chart of 1,000 court accounts with 200,000
// journal lines, transfers and extra-budget movements, on top of the demonstration data (which
// brings every small registration the writers join). It is built once per scale, year and bench
// version into the cache folder and copied for every run, so each run starts from the same file
// (--escala S is a list of one). On a shared machine a round of bimester 6 takes about 30 seconds at
// scale 0.1 and about four minutes at 1.6.
//
// Generation: the test tool gerar_sinc runs the bimester's whole set of layouts in a process of its
// own. Selections alone: a first, untimed generation records every statement that opened a cursor
// with its bound values (--grava-selecoes); this program then replays them in a process of its own
// through platform/db (prepare, bind, execute, fetch every row and decode every column), each in a
// read-only transaction of its own as the generation runs them: once all of them, once those of the
// records written alone (the court-numbering statements left out). All processes attach to the same
// embedded file, so the difference is what our code adds on top of the database: datasets, the
// numbering, the writers' checks and formatting, and the files. Each round runs every scale's three
// in turn, smallest scale first; the medians count.
//
// What is timed: each child reports the time of its work alone, and the goals judge those. A user
// waits for the generation from the press of "Gerar Arquivos" in a program that is open and
// attached: not for a process to start, link its window libraries, start the engine, attach and,
// at the end, detach and shut the engine down. So the tool takes its time (--tempos) from just
// before the data module's _Gerar, its connection already attached, to just after the data module
// has ended, its error list saved; in between lie every file written, flushed, closed and renamed,
// the status and error rows, the court-numbering statements, the registration dates and the
// journal lock written, each statement committed (the generator commits every statement it runs,
// and the tool refuses to report a time when the run leaves a transaction open on its connection,
// since closing the connection would commit it outside the time). The replay takes its time from
// just after its attach, before its first prepare, to just after its last statement's commit,
// before its detach. Both measure alike: the wall time on the steady clock and the processor time
// of the whole process (CLOCK_PROCESS_CPUTIME_ID, the engine's threads included). The whole
// processes, posix_spawn to wait4, are printed beside them ("process", and "ratio of the
// processes", not judged): the tool's start and its libraries cost it some 50 ms, the replay's
// start some 30 ms, a difference that no change to the generation moves. The whole run's growth
// is judged by its work,
// the table rows its statements read (counted in one more untimed replay of each scale after the
// rounds, numbering included), not by the lines it writes: the planning and chart files do not
// follow the data, so the lines written grow less than the data and a run in proportion to its
// data would look slower per line. It holds when the processor time per table row read at the
// largest scale, of the generation and of the replay, is within 1.5 times the smallest's, and the
// rows read per unit of scale within 1.5 times too: a statement that reads the whole year once per
// row of another shows in the second, a writer that slows with the records it has written in the
// first. Each selection's growth is its processor time in the replay per row it returns; for a
// selection whose rows do not follow the data (sums per allocation), its processor time per table
// row it reads and its rows read per unit of scale.
//
// Figures (Release, embedded Firebird 3, 2022, group 1, bimester 6, medians of 3 alternating rounds
// pinned to two cores of an 8-core machine shared with other builds and benchmarks, load average 5 to
// 6; ms):
//                                   scale 0.1     scale 0.4     scale 1.6
//   generation          former         2579          9717         38652
//                       now            1988          7277         29853
//   all selections      former         1947          8088         31825
//                       now            1553          5843         24718
//   ratio wall / cpu    former    1.32 / 1.32   1.20 / 1.20   1.21 / 1.21
//                       now       1.28 / 1.27   1.25 / 1.24   1.21 / 1.21
// The commitments, liquidations and payments of 2021 to 2024 read the organ, the unit and the unit's
// liquidator by their codes, where no index answered: some 85 register rows per commitment, now some
// 20. What was then left above the selections was mostly the database's own time: the same
// statements took 5 to 20 % longer inside the generation's process than when replayed here, the
// same instructions counted (callgrind) and the extra processor time in the engine's plain SSE2
// vector moves of its record and sort loops and in memmove. Qt's hashing of a text in a seeded QHash
// or QSet (the writers and the data layer look names up in them) leaves the upper halves of the AVX
// registers in use on processors with VAES, and those moves then each wait on a merge with them;
// attaching happens to clear them, which is why a new attachment seemed faster than the run's own.
// The data layer now clears them before it hands the engine a prepare, an execute, a fetch or a BLOB
// read (medians of 6 alternating rounds, load average 3 to 5; ms):
//                                   2022 scale 0.1   2022 scale 0.4   2025 scale 0.1
//   generation          before          2129             7668             1973
//                       after           1896             6968             1748
//   all selections      before          1604             6143             1430
//                       after           1642             6350             1434
//   ratio (wall)        before          1.33             1.25             1.38
//                       after           1.15             1.10             1.22
// The trial balance's statement replayed on the run's own attachment took 820 to 930 ms of processor
// time at 0.1 before the run had started (and as much after it), against 680 to 750 ms on a new one;
// now 690 ms on both. The writers' own work is some 0.2 s at 0.1 and 0.5 s at 0.4; above it the
// 2025 run at 0.1 still has about 0.1 s to explain.
//
// 2025 (consolidated), 2021 and 2022 (group 1), bimester 6, the registers cleared as above: main
// and this branch in turn, medians of alternating rounds (2025 at 0.1: 7, else 3; at 1.6 one round),
// load average 1 to 4; ms:
//                                   2025 s 0.1    2025 s 0.4    2025 s 1.6
//   generation          main           1697          6652             -
//                       now            1697          6136         26535
//   all selections      main           1486          5619             -
//                       now            1449          5481         22384
//   ratio wall / cpu    main      1.14 / 1.13   1.18 / 1.18             -
//                       now       1.17 / 1.16   1.12 / 1.12   1.19 / 1.18
//                                   2021 s 0.1    2021 s 0.4    2021 s 1.6
//   generation          main           1186          4282         24459
//                       now            1169          4220         24319
//   all selections      main           1031          3782         21121
//                       now            1044          3831         20621
//   ratio wall / cpu    main      1.15 / 1.13   1.13 / 1.12   1.16 / 1.15
//                       now       1.12 / 1.11   1.10 / 1.09   1.18 / 1.18
//                                   2022 s 0.1    2022 s 0.4
//   ratio wall / cpu    main      1.18 / 1.17   1.09 / 1.09
//                       now       1.15 / 1.14   1.07 / 1.06
// At 0.1 a round's ratio moves from one round to the next more than the two sides differ (2025:
// from 1.00 to 1.25 in this branch's rounds, 1.11 to 1.22 in main's). What is left above the
// statements is the writers' own work: from 2023 each record's elements were kept in a hash of
// their names and every free text was normalised in some fifteen passes over it, now a list in the
// order they are set and one pass (2025 at 0.4, the generation alone before the registers were
// cleared, runs of each in turn: 7.28 against 6.89 s of processor time). The trial balance still
// reads the year's journal once per month of the bimester; that statement costs the replay as much,
// in proportion to the journal, so the ratio does not move with it. Bimester 1, one round: the
// previous year's remainders (their balance at its close, through the stand-in payables procedure)
// cost the square of the commitments, 145 ms for 2,069 rows at 0.1 and 2,297 ms for 8,265 at 0.4,
// because a commitment's annulments were found through the date index of every earlier commitment;
// found by the commitment's key alone they take 73 and 303 ms, and no selection grows faster than
// its rows. Ratios of bimester 1 at 0.1 / 0.4: 2025 1.36 / 1.22 (the planning files and many
// records per unit of selection time), 2021 1.14 / 1.12.
//
// 2025 bimester 1 (consolidated), main and this branch in turn, medians of 5 alternating rounds,
// pinned to three cores, load average 1.5 to 3.4; ms:
//                                   2025 b1 s 0.1   2025 b1 s 0.4
//   generation          main        955 (cpu 935)   3292 (cpu 3263)
//                       now         967 (cpu 950)   3126 (cpu 3095)
//   all selections      main        789 (cpu 788)   2625 (cpu 2624)
//                       now         737 (cpu 735)   2565 (cpu 2563)
//   ratio wall / cpu    main         1.21 / 1.19     1.25 / 1.24
//                       now          1.31 / 1.29     1.22 / 1.21
// (2022 bimester 1 at 0.1, main, one round: 1.15 / 1.13.) At 0.1 the replay alone moved by 7 %
// between the two builds' rounds, though it runs the same code in both: the single rounds' ratios
// there range from 1.05 to 1.34. The generation alone, the two builds in turn (time of the process,
// median of 5 at 0.4 and 8 at 0.1, load average about 1): 3.48 s wall, 3.44 s processor time
// before, 3.26 and 3.23 s now at 0.4; 0.99 / 0.97 s before, 0.97 / 0.95 s now at 0.1. The profile of
// the generation (2025 b1, 0.4, 1 kHz): 80 % of its samples in the engine, 18 % our own, of which
// some 5 % the fetching and decoding of the rows the replay does too; the rest is spread over the
// writers' per-record work (the commitment record 3.5 %, payment 1.9 %, liquidation 1.4 %, the
// element lines 1.3 %, the numbering's lookups 1 %, the progress bar 0.6 %, the creditor document's
// check 0.6 %), with no single cost above 4 %; at 0.1 also some 40 ms of loading and relocating the
// libraries the tool links (its window's). The largest of the shared layer were a folding comparison
// of every column name asked (some 30 per record), one allocation and one free per row selected and
// three resizes of the file buffer per element line; now an exact comparison with the name as asked
// from that place, the rows in one block and one room per line. What is left above 1.2 at 0.4 is
// that per-record work of the writers themselves, about as large as the gap.
//
// The figures above are the whole processes. From here on the goals judge the work alone (see
// "What is timed"); the processes are given in brackets. 2025 bimester 1, main (with the work
// timed alike) and this branch in turn, medians of 5 alternating rounds pinned to two cores, load
// average 2.2 to 2.8; ms, wall / processor time:
//                                   2025 b1 s 0.1                2025 b1 s 0.4
//   generation          main     885 / 864  (933 / 910)      3055 / 3027  (3106 / 3079)
//                       now      842 / 828  (892 / 876)      2919 / 2889  (2968 / 2937)
//   all selections      main     725 / 725  (754 / 753)      2551 / 2551  (2583 / 2582)
//                       now      721 / 720  (749 / 748)      2513 / 2512  (2541 / 2539)
//   ratio               main     1.22 / 1.19 (1.24 / 1.21)   1.20 / 1.19 (1.20 / 1.19)
//                       now      1.17 / 1.15 (1.19 / 1.17)   1.16 / 1.15 (1.17 / 1.16)
// Single rounds of this branch: 1.16 to 1.20 at 0.1, 1.13 to 1.17 at 0.4 (main: 1.19 to 1.33 and
// 1.15 to 1.25). Bimester 6 at 0.1, one round each, load average 2.8 to 3.7, ratio wall / cpu:
// 2025 1.12 / 1.11 before, 1.08 / 1.07 now; 2022 (group 1) 1.14 / 1.13, 1.09 / 1.08; 2021
// (group 1) 1.13 / 1.11, 1.12 / 1.10. Timing the work alone moved the ratios by 0 to 0.02: the
// tool's start is some 50 ms, the replay's some 30.
// The profile (2025 b1, 0.4, RelWithDebInfo, 1 kHz) put 82 % of the generation's samples in the
// engine, about as many milliseconds as the replay takes, and 12 % in our code, spread thin. The
// largest were the rows read back: a selection keeps every row before its first record is written,
// so a writer's thirty-odd reads per record each waited on memory twice, for the stored value and
// for its text's header (the copy's reference count), some 1.8 % together; the rows' one growing
// array moved every value at each growth (1.5 %); the numbering hashed a text for every lookup of a
// movement's sequence (0.8 %); every element line encoded its tag's name twice and compared it with
// the record's names character by character (1 %). Now the rows are kept in blocks that never move,
// the columns a writer has read are asked from memory two rows ahead (their values) and one row
// ahead (their texts) as it walks, the sequences are found by the movement's number and compared
// with a group key kept once per run, each element order's tag bytes are made once per file and
// compared byte for byte, and a column's place is found by its address in a small open table. Our
// share fell to 9 %: what is left is the writers' own per-record formatting and checks (the
// commitment record 2.4 %, the remainder's 1.2 %, the payment's 1 %, the creditor document's check
// 0.6 %), the numbering's lookups in its table of some 40,000 movements (0.8 %, a wait on memory
// each), the copy of the fetched values into the kept rows (1.2 %, the decoding the replay does too
// included) and the progress bar (0.4 %: the headless tool's recording screen writes a line per
// step; the window's bar repaints at most every 40 ms).
// Then the demonstration's extra-budget payment of February, numbered with twelve digits where the
// court takes eleven, got a user's number (version 16): bimester 1 writes no error row either. On
// main with every mend above (pinned to two cores, load average 0.2 to 5.4; work alone, wall):
// 2025 bimester 1, 3 alternating rounds: 1.17 at 0.1 (811, 829, 798 ms against 686, 692, 690),
// 1.15 at 0.4; 2025 bimester 6 at 1.6, 2 rounds: 1.05 (22,373 and 23,201 ms against 21,355 and
// 21,971); one round of bimester 6 at 0.1 / 0.4 / 1.6: 2022 (group 1) 1.12 / 1.07 / 1.04, 2021
// (group 1) 1.10 / 1.09 / 1.07. That 2021 round missed the growth of one selection: the payments
// (6,050 ms of processor time for 37,545 rows at 1.6 against 107 ms for 2,089 at 0.1, 3.14 times
// per row), the database reading every commitment of the year and then its splits; the splits of
// the period now lead (5.99 -> 1.98 s in isql on the 1.6 database, the same rows), and the round
// after: 1.09 / 1.08 / 1.10, the generation at 1.6 21,265 -> 18,394 ms, every goal met. The
// liquidations had the same plan (6,938 ms for 39,510 rows at 1.6) and now lead likewise (1,698 ms):
// 2021 bimester 6 at 1.6, one round, 12,721 ms against 11,649 (1.09); 3 alternating rounds at 0.1
// and 0.4, load 0.1 to 1.2: 1.14 and 1.13 (778 to 843 ms against 683 to 685; 2,906 to 2,959
// against 2,610 to 2,665); a single round just before them (load about 1.5) read 1.26
// and 1.34. Bimester 1, 2 rounds: 2021 1.16 / 1.16, 2022 (one round) 1.14 at 0.1.
//
// The trial balance (from 2023, a layout of its own) is also timed alone: its writer (the tool with
// that layout only), the reading and summing of its months alone (saldos_balancete, a process of its
// own that links the writer's reading) and the floor an engineer would write for its rows, the
// journal's lines up to the bimester's end read once and grouped by account and month (replayed
// like the selections); goal: the months read within 2 times that floor, wall and processor time.
// With --outro-gerador (main's build) the whole bimester is generated by both builds on copies of
// the same database and the files compared byte for byte (a goal), and the other build's trial
// balance is timed beside this one's. The statements a generation runs, and those of the court
// numbering among them, are a fixed number per layout: their counts at the largest scale are judged
// equal to the smallest's (a statement per row, or per thousand rows, makes them follow the data).
//
// 2025 bimester 6, medians of 3 alternating rounds, work alone (ms, wall); two runs, load average
// 16 to 20 and 5 to 19 (the second with the sets of alike lines in flat arrays):
//                                           scale 0.1    scale 0.4    scale 1.6
//   trial balance's writer      main        880, 925    3319, 3500  13162, 13768
//                               now         154, 149     315, 422    1085, 1231
//   its months read, summed     now         102, 111     269, 350     963, 971
//   their floor                              44, 42      159, 169     569, 570
//   ratio to the floor          now        2.35, 2.61   1.69, 2.07   1.69, 1.70
//   generation / all selections main            1.12                      1.09
//                               now        1.29, 1.34   1.21, 1.20   1.21, 1.25
//   statements (numbering)      main          27 (7)                    45 (25)
//                               now           30 (7)       30 (7)       30 (7)
// The default run (scale 1, 5 rounds), twice: bimester 1 floor ratio 2.06 and 1.71, generation
// 1.23 and 1.26; bimester 6 floor ratio 1.61 and 2.02, generation 1.19 both times. Main's
// generation took 1687 ms at 0.1 and 25,952 at 1.6 (now 785 to 857 and 11,470 to 12,497): its ratio
// was lower because the old trial balance statement, some half of its time, weighed on both sides;
// the balance now sums in the program what the statement summed in the engine, work the replay
// does not do.
// The files are the same bytes as main's at every scale (9 files, 8,093,514 bytes at 0.1; 10 files,
// 107,850,125 bytes at 1.6). Main read the year to date once per month and grouped it on ten text
// keys (a sort past the engine's memory), every line joined to its account's chart rows by a
// lookup of the account's smallest key: about 17 us a line. Now the lines are read once as stored,
// each summed into its set of alike lines (a table of their raw columns), the attributes worked
// out once per set, the months' balances one from the other. What is left above the floor is the
// engine's moving of the lines to the program (callgrind at 0.4: 2.15 G instructions against the
// floor's 1.15 G, of which the fetch of the lines' 16 columns 1.77 G: some 11,000 instructions a
// row plus 800 a column, where the floor groups inside the engine) and, at 0.1, the fixed part: the
// chart and some 10,000 sets of alike lines (about as many at every scale) with their attributes,
// against a floor of 44 ms. The numbering read the commitments and liquidations that payments of
// other days refer to a thousand at a time (25 statements at 1.6); now one statement per kind joins
// the movements the file names as a set to the days numbered.
//
// Then each line's set of alike lines was found by its columns' bytes as the fetched row holds them,
// only a set's first line decoded, and a statement's fetches share one status. The reading alone
// (saldos_balancete) against main's and the floor, in turn, pinned to two cores, load average 9 to
// 12; medians of 7 rounds (scale 1, bimester 1) and 5 (the others); ms, wall:
//                                   b1 s 1     b1 s 1.6    b6 s 1     b6 s 1.6
//   months read, summed   main       267         324        782        1018
//                         now        234         317        653         965
//   their floor                      125         176        405         592
//   ratio to the floor    main      2.14        1.84       1.93        1.72
//                         now       1.87        1.80       1.61        1.63
// What is left is the engine's: at scale 1, bimester 1 (callgrind), 1,093 M instructions, of which
// the fetch of the lines 937 M (41,000 lines, some 22,800 instructions each: the floor's whole read
// and grouping costs some 14,000 a line), and the program's part some 12 % (the chart's reads and
// the prepares, the sets' keys and attributes). The whole run, main and this build in turn, one round
// each, 3 alternating rounds, load average 12 to 30 (work alone, ms, wall; ratio wall / cpu):
//                                   b1 s 1        b1 s 1.6       b6 s 1        b6 s 1.6
//   generation            main       8213          12453          9108          13835
//                         now        8184          13705          8940          15516
//   all selections        main       6963          10174          7328          11203
//                         now        6857          10857          7644          12431
//   ratio                 main   1.18 / 1.13    1.22 / 1.22   1.24 / 1.22    1.23 / 1.21
//                         now    1.19 / 1.19    1.26 / 1.25   1.17 / 1.15    1.25 / 1.24
// A round's figures moved by up to 30 % from one round to the next on either build. The gap above
// the selections is not the trial balance's summing (its writer alone is some 0.35 s of the 1.3 s
// at scale 1, bimester 1): the generation's instructions are 1.12 times the replay's (2025 b1 at
// 0.1, callgrind: 6,357 M against 5,692 M). Sampled at scale 1, bimester 1 (perf at 1 kHz, the two
// in turn on the same two cores, twice): 6,852 and 8,061 ms against 5,439 and 5,547, the engine's
// share 4,620 and 5,182 against 4,526 and 4,627 ms; the rest of the gap is the writers' own code
// (554 ms against the replay's 82), the allocator (some 280 ms against 12: every selection's rows
// kept, 196 MB at the peak against the replay's 107), Qt's texts (247 ms) and the system's writing
// of 73 MB of files and its page faults (622 against 418 ms), no single function of ours above
// 60 ms (the numbering's table of movements 56, the kept rows' arrays 47, the read-ahead of the
// rows 19, the commitment's record 18, the texts' normalising 17). The
// files were the same bytes as main's (18 files, 72,782,381 and 114,799,964 bytes in bimester 1 at
// scales 1 and 1.6; 10 files, 67,941,196 and 107,850,125 bytes in bimester 6).
//
// The trial balance names a journal line lacking a side or its kind, and an account's attribute
// (or its type) that no source holds; the benchmark's year then held such lines (an account without
// its matrix type, two lines without a source, one without its kind), so its trial balance was
// refused there and the files differed from main's by that file alone. The incomplete lines' keys
// were read by a second read of the whole journal: 2025 bimester 6 at scale 1, medians of 3
// alternating rounds on two cores, load average 30 to 39, the writer alone 1197 ms against main's
// 789, the months read 922 against a floor of 447 (2.06 wall, 2.08 cpu). Read again account by
// account through the journal's index of accounts, load 28 to 31: the writer 892 ms against
// main's 943, the months read 670 against a floor of 513 (1.30 wall, 1.46 cpu); at 0.4, 380
// against 665 (0.57 wall, 1.67 cpu; the floor's wall moved by the load).
//
// Version 20 completed the synthetic year where the demonstration's rows show the error lists and
// where the moved years lacked what their own files read (the journal's account types, sources,
// kinds and attributes, the extra-budget payments' retentions, the payments' and agreements'
// numbers, dates, accounts and links, the 2021 sources, contract numbers and sub-elements, the
// element of the appropriations up to 2022): every year from 2021 to 2025, bimesters 6 and 1, now
// writes every file with no error row, and the files are the same bytes as main's. Error rows
// before, at scale 0.05, bimester 6 / 1: 2021 8 / 11, 2022 760 / 549, 2023 to 2025 27 / 38 each.
//
// Environment: SINC_BENCH_SELECOES=N lists N slowest selections (5), SINC_BENCH_PLANOS=1 every plan
// of each (sub-selects first), SINC_BENCH_SQL=1 their whole text.

#include "app/demo/AnoMovido.h"
#include "support/Caminhos.h"
#include "bench/Carga.h"
#include "bench/Escalas.h"
#include "bench/Mediana.h"

#include "platform/db/Attachment.h"
#include "platform/db/SchemaBuilder.h"
#include "platform/db/ServiceManager.h"
#include "platform/db/Statement.h"
#include "platform/db/StatementRecorder.h"
#include "platform/db/Transaction.h"
#include "platform/sys/Errors.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDataStream>
#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QTextStream>
#include <QThread>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>

#include <algorithm>
#include <cstdio>

extern char **environ;

using namespace vesko;

namespace {

// Raise whenever the synthetic data changes: the cached database is keyed by it.
constexpr int kBenchVersion = 20;
// The generation's goal against its selections replayed, wall and processor time.
constexpr double kRazaoMaxima = 1.20;
// The trial balance's writer alone against its floor (writeFloor), wall and processor time.
constexpr double kBalanceteMaximo = 2.0;
// Selections that take less than this (ms) at the largest scale are too short to time per row.
constexpr qint64 kSelecaoMedida = 50;
// The year the synthetic movements are written in; the others are moved from it.
constexpr int kSyntheticYear = 2025;
constexpr int kFirstYear = 2021;

void say(const QString &text) {
    std::printf("%s\n", qPrintable(text));
    std::fflush(stdout);
}

// --- the synthetic database -------------------------------------------------------------------

struct Scale {
    int commitments;
    int revenue;
    int creditors;
    int accounts;
    int journal;
    int extras;
    int transfers;
    int remainders;

    explicit Scale(double s)
        : commitments(std::max(100, int(200000 * s))), revenue(std::max(50, int(100000 * s))),
          creditors(std::max(20, int(2000 * s))), accounts(1000), journal(std::max(100, int(200000 * s))),
          extras(std::max(10, int(10000 * s))), transfers(std::max(5, int(1000 * s))),
          remainders(std::max(20, int(20000 * s))) {}
};

// The columns of a table that an INSERT can fill (computed ones left out), in their order.
QStringList insertableColumns(db::Attachment &a, const QString &table) {
    db::Transaction tr(a, db::Transaction::Mode::ReadOnly);
    db::Statement st(tr, QStringLiteral("SELECT TRIM(RF.RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS RF"
                                        " JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE"
                                        " WHERE RF.RDB$RELATION_NAME = :T AND F.RDB$COMPUTED_BLR IS NULL"
                                        " ORDER BY RF.RDB$FIELD_POSITION"));
    st.bind(QStringLiteral("T"), table);
    st.execute();
    QStringList out;
    while (st.fetch())
        out << st.value(0).toString();
    tr.commit();
    if (out.isEmpty())
        throw Error(QStringLiteral("table %1 has no columns").arg(table));
    return out;
}

// "INSERT INTO T (...) SELECT ... FROM T WHERE <template>": a copy of a demonstration row with the
// given columns replaced by PSQL expressions (over the block's variables and the template's own
// columns). Table and column names are the bench's own constants and the catalogue's.
QString cloneRow(db::Attachment &a, const QString &table, const QString &templateCondition,
                 const QList<QPair<QString, QString>> &overrides) {
    const QStringList columns = insertableColumns(a, table);
    QStringList values;
    for (const QString &c : columns) {
        QString v = c;
        for (const auto &[name, expr] : overrides)
            if (name == c)
                v = expr;
        values << v;
    }
    for (const auto &[name, expr] : overrides)
        if (!columns.contains(name))
            throw Error(QStringLiteral("%1 has no column %2").arg(table, name));
    // A template row that the demonstration data no longer holds would otherwise leave the database
    // quietly smaller than the scale says.
    return QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %1 WHERE %4; "
                          "IF (ROW_COUNT = 0) THEN EXCEPTION BENCH_SEM_MODELO '%1 WHERE %5';")
        .arg(table, columns.join(u", "), values.join(u", "), templateCondition,
             QString(templateCondition).replace(u'\'', QStringLiteral("''")));
}

// Runs `body` n times in one EXECUTE BLOCK (I = 0 .. n-1), after `prelude` has set the block's
// per-row variables; one transaction.
void loop(db::Attachment &a, int n, const QString &declarations, const QString &prelude, const QString &body) {
    db::Transaction tr(a);
    db::Statement st(tr, QStringLiteral("EXECUTE BLOCK (N INTEGER = :N) AS DECLARE I INTEGER = 0; %1 BEGIN "
                                        "WHILE (I < N) DO BEGIN %2 %3 I = I + 1; END END")
                             .arg(declarations, prelude, body));
    st.bind(QStringLiteral("N"), n);
    st.execute();
    tr.commit();
}

void exec(db::Attachment &a, const QString &sql) {
    db::Transaction tr(a);
    db::Statement(tr, sql).execute();
    tr.commit();
}

// The suite's database indexes its link columns; the schema under db/ only declares what the tests
// need, and without these the stand-in procedures' lookups would make the bench quadratic.
void addIndexes(db::Attachment &a) {
    const char *indexes[][2] = {
        {"DESPES", "PKEMP"},        {"DESPES", "FK_DESPES"},      {"DESPES", "DATAE"},
        {"DESPES", "FK_DESDIS"},    {"DESPES", "FICHA"},          {"VIEWLIQ", "PKEMP"},
        {"VIEWLIQ", "FK_DESPES"},   {"VIEWLIQ", "DATAE"},         {"DESSUB", "PKEMP"},
        {"DESSUB", "FK_VIEWLIQ"},   {"NOTA", "PKEMP"},            {"RATEIO_PAGAMENTO", "PKEMP"},
        {"RATEIO_PAGAMENTO", "DTLAN"}, {"DESDIS", "FICHA"},       {"RECDIS", "FICHA"},
        {"RECEIT", "FK_FICHA"},     {"RECEIT", "DTLAN"},          {"RECEIT", "PKEMP"},
        {"CONDIA_TCE", "BALCO"},    {"CONDIA_TCE", "DATAE"},      {"CONPLA_TCE", "BALCO"},
        {"CONPLA_TCE_MATRIZ", "BALCO"}, {"TABUNIDADE", "CODLO"},  {"DESFOR", "CODIF"},
        {"VIEWLIQ_DOCFISCAL", "FK_VIEWLIQ"}, {"TRANSFENTIDADE", "DTLAN"}, {"RECEIT", "NLANC"},
        {"DESPES", "CONVENIO"},
    };
    int n = 0;
    for (const auto &[table, column] : indexes)
        exec(a, QStringLiteral("CREATE INDEX IX_BENCH_%1 ON %2 (%3)")
                    .arg(++n)
                    .arg(QLatin1String(table), QLatin1String(column)));
}

// A CPF (nine digits) or CNPJ (twelve) followed by its two check digits.
QString withCheckDigits(QString digits) {
    for (int round = 0; round < 2; ++round) {
        const bool cnpj = digits.size() >= 12;
        int sum = 0;
        for (int i = 0; i < digits.size(); ++i) {
            const int fromRight = int(digits.size()) - i; // 1 for the last digit
            const int weight = cnpj ? 2 + (fromRight - 1) % 8 : fromRight + 1;
            sum += (digits.at(i).unicode() - '0') * weight;
        }
        const int rest = sum % 11;
        digits += QChar(u'0' + (rest < 2 ? 0 : 11 - rest));
    }
    return digits;
}

// Entities 4 to 10 beside the demonstration's three (town hall, council, health fund): the other
// funds of the municipality. As in the suite's installations, funds 4 to 6 report under the town
// hall's CNPJ, 7 and 8 have a CNPJ of their own with the town hall's court token, and 9 and 10 stand
// on their own, so that the court's groups hold several entities each. Every entity has a unit of
// its own, twenty budget allocations and two remainder allocations (unprocessed and processed);
// creditors with valid documents.
void fillRegistrations(db::Attachment &a, const Scale &s) {
    const QString prefeitura = QStringLiteral("'06.346.178/0001-75'");
    const QString proprio = QStringLiteral("'90.000.' || LPAD(:E, 3, '0') || '/0001-' || LPAD(:E, 2, '0')");
    loop(a, 7, QStringLiteral("DECLARE E INTEGER;"), QStringLiteral("E = I + 4;"),
         cloneRow(a, QStringLiteral("TABEMPRESA"), QStringLiteral("EMPRESA = 3"),
                  {{"PK_TABEMPRESA", "NULL"},
                   {"EMPRESA", ":E"},
                   {"NOME", "'FUNDO MUNICIPAL SINTÉTICO ' || :E"},
                   {"CGC", QStringLiteral("IIF(:E <= 6, %1, %2)").arg(prefeitura, proprio)},
                   {"TOKEN_TCE", QStringLiteral("IIF(:E <= 8, %1, %2)").arg(prefeitura, proprio)},
                   {"CODAUDESP", "300 + :E"}}) +
             QStringLiteral(" INSERT INTO TABEMPREL (DB, GRUPO, EMPRESA) VALUES (1, 1, :E);"));
    loop(a, 10, QStringLiteral("DECLARE E INTEGER;"), QStringLiteral("E = I + 1;"),
         cloneRow(a, QStringLiteral("TABUNIDADE"), QStringLiteral("PK_TABUNIDADE = 1"),
                  {{"PK_TABUNIDADE", "7000 + :E"},
                   {"ORGAO", "LPAD(:E + 10, 2, '0')"},
                   {"CODLO", "'02' || LPAD(:E + 10, 2, '0') || '01'"}}));
    loop(a, 200, QStringLiteral("DECLARE E INTEGER; DECLARE F INTEGER;"),
         QStringLiteral("E = 1 + MOD(I, 10); F = I / 10;"),
         cloneRow(a, QStringLiteral("DESDIS"), QStringLiteral("PK_DESDIS = 6101"),
                  {{"PK_DESDIS", "100000 + :E * 100 + :F"},
                   {"FICHA", "100000 + :E * 100 + :F"},
                   {"EMPRESA", ":E"},
                   {"FK_TABUNIDADE", "7000 + :E"},
                   {"ORGAO", "LPAD(:E + 10, 2, '0')"},
                   {"CODLO", "'02' || LPAD(:E + 10, 2, '0') || '01'"},
                   {"PROJATIV", "LPAD(2001 + MOD(:F, 5), 4, '0')"},
                   {"DOTAC", "100000 + :F * 1000.25"}}));
    loop(a, 20, QStringLiteral("DECLARE E INTEGER; DECLARE F INTEGER;"),
         QStringLiteral("E = 1 + MOD(I, 10); F = I / 10;"),
         cloneRow(a, QStringLiteral("DESDIS"), QStringLiteral("PK_DESDIS = 6203"),
                  {{"PK_DESDIS", "400000 + :E * 10 + :F"},
                   {"FICHA", "400000 + :E * 10 + :F"},
                   {"EMPRESA", ":E"},
                   {"RPROC", "IIF(:F = 0, 'N', 'S')"},
                   {"CODLO", "'02' || LPAD(:E + 10, 2, '0') || '01'"}}));
    loop(a, s.creditors, QString(), QString(),
         cloneRow(a, QStringLiteral("DESFOR"), QStringLiteral("PK_DESFOR = 6201"),
                  {{"PK_DESFOR", "200000 + :I"},
                   {"CODIF", "200000 + :I"},
                   {"NOME", "'FORNECEDOR SINTÉTICO Nº ' || :I || ' & FILHOS <LTDA>'"},
                   {"CODTIP", "IIF(MOD(:I, 3) = 0, '02', '01')"},
                   {"INSMF", "IIF(MOD(:I, 3) = 0, LPAD(:I, 11, '0'), LPAD(:I, 8, '0') || '000195')"}}));
    // Registered documents pass their check digits, as the suite's registration screens demand:
    // otherwise every record would also carry an error row, which a real year does not.
    db::Transaction tr(a);
    db::Statement st(tr, QStringLiteral("UPDATE DESFOR SET INSMF = :D WHERE PK_DESFOR = :P"));
    for (int i = 0; i < s.creditors; ++i) {
        const bool person = i % 3 == 0;
        st.bind(QStringLiteral("D"), withCheckDigits(person ? QStringLiteral("%1").arg(i + 1000, 9, 10, QLatin1Char('0'))
                                                            : QStringLiteral("%1").arg(i + 10, 8, 10, QLatin1Char('0')) +
                                                                  QStringLiteral("0001")));
        st.bind(QStringLiteral("P"), 200000 + i);
        st.execute();
    }
    tr.commit();
}

// Commitments with their liquidations (each with a sub-commitment and its invoice), payments and
// payment orders over the whole year: commitments from 1 January to 21 December, each liquidated two
// to twenty-six days later and paid one to nine days after that, so that a bimester's liquidations
// and payments refer to commitments of earlier bimesters. What would fall after 31 December stays
// for the next year (a commitment not liquidated, a liquidation not paid), as at a real year's end:
// no day gathers the rest, and each day holds some ninety commitments, liquidations and payments per
// tenth of the scale, all ten entities together (at scale 1.6 about 900 of each kind), so the court's
// three-digit daily numbers never run out. One commitment in fifty is an annulment of an earlier one
// and is neither liquidated nor paid; one liquidation in ten is not paid yet.
void fillExpense(db::Attachment &a, const Scale &s) {
    const QString decl = QStringLiteral("DECLARE E INTEGER; DECLARE K INTEGER; DECLARE D INTEGER; "
                                        "DECLARE DL INTEGER; DECLARE DP INTEGER; DECLARE V NUMERIC(15,2);");
    const QString prelude = QStringLiteral("E = 1 + MOD(I, 10); K = 100000 + E * 100 + MOD(I / 10, 20); "
                                           "D = MOD(I / 10, 355); DL = D + 2 + MOD(I, 25); DP = DL + 1 + MOD(I, 9); "
                                           "V = 100 + MOD(I * 37, 9900) + 0.25;");
    loop(a, s.commitments, decl, prelude,
         cloneRow(a, QStringLiteral("DESPES"),
                  QStringLiteral("PK_DESPES = IIF(MOD(:I, 50) = 49, 6205, 6201 + MOD(:I, 4))"),
                  {{"PK_DESPES", "1000000 + :I"},
                   {"PKEMP", "1000000 + :I"},
                   {"FICHA", ":K"},
                   {"FK_DESDIS", ":K"},
                   {"FK_DESFOR", QStringLiteral("200000 + MOD(:I * 7, %1)").arg(s.creditors)},
                   {"CODIF", QStringLiteral("200000 + MOD(:I * 7, %1)").arg(s.creditors)},
                   {"FK_DESPES", "IIF(MOD(:I, 50) = 49, 1000000 + :I - 10, NULL)"},
                   {"NEMPG", ":I + 1"},
                   {"DATAE", "DATEADD(:D DAY TO DATE '2025-01-01')"},
                   {"VADEM", "IIF(MOD(:I, 50) = 49, -50, :V)"},
                   {"PRODU", "PRODU || ' - lote ' || :I"}}));
    const QString liquidated = QStringLiteral("IF (MOD(I, 50) <> 49 AND DL <= 364) THEN BEGIN ");
    loop(a, s.commitments, decl, prelude,
         liquidated +
             cloneRow(a, QStringLiteral("VIEWLIQ"), QStringLiteral("PK_VIEWLIQ = 6201"),
                      {{"PK_VIEWLIQ", "1000000 + :I"},
                       {"PKEMP", "1000000 + :I"},
                       {"FK_DESPES", "1000000 + :I"},
                       {"FICHA", ":K"},
                       {"DATAE", "DATEADD(:DL DAY TO DATE '2025-01-01')"},
                       {"VADEM", ":V"},
                       {"DOC", "'NF ' || :I"}}) +
             cloneRow(a, QStringLiteral("DESSUB"), QStringLiteral("PK_DESSUB = 6201"),
                      {{"PK_DESSUB", "1000000 + :I"}, {"PKEMP", "1000000 + :I"}, {"FK_VIEWLIQ", "1000000 + :I"}}) +
             cloneRow(a, QStringLiteral("NOTA"), QStringLiteral("PK_NOTA = 6201"),
                      {{"PK_NOTA", "1000000 + :I"},
                       {"PKEMP", "1000000 + :I"},
                       {"NOTA", "CAST(:I AS VARCHAR(20))"},
                       {"DTLAN", "DATEADD(:DL - 1 DAY TO DATE '2025-01-01')"},
                       {"VALOR", ":V"}}) +
             QStringLiteral(" IF (MOD(I, 10) <> 7 AND DP <= 364) THEN BEGIN ") +
             cloneRow(a, QStringLiteral("RATEIO_PAGAMENTO"), QStringLiteral("PK_RATEIO_PAGAMENTO = 6201"),
                      {{"PK_RATEIO_PAGAMENTO", "1000000 + :I"},
                       {"ID", "1000000 + :I"},
                       {"ORDPG", "1000000 + :I"},
                       {"EMPRESA", ":E"},
                       {"FK_DESPES", "1000000 + :I"},
                       {"PKEMP", "1000000 + :I"},
                       {"NEMPG", ":I + 1"},
                       {"FK_DESSUB", "1000000 + :I"},
                       {"DTLAN", "DATEADD(:DP DAY TO DATE '2025-01-01')"},
                       {"ORDPGSEQ", ":I + 1"},
                       {"CHEQN", "'85' || :I"},
                       {"VALOR", ":V"}}) +
             QStringLiteral(" INSERT INTO ORDPAG (DB, ORDPG, ORDPGSEQ, EMPRESA, COMP, DTPAG) VALUES (1, 1000000 + "
                            ":I, :I + 1, :E, 'S', DATEADD(:DP DAY TO DATE '2025-01-01')); END END"));

    // Payable remainders of the years 2020 to 2024 on every entity's remainder allocations, one in
    // five partly cancelled on a day of the year.
    const QString declRp = QStringLiteral("DECLARE E INTEGER; DECLARE K INTEGER; DECLARE DT DATE; "
                                          "DECLARE V NUMERIC(15,2);");
    const QString preludeRp = QStringLiteral("E = 1 + MOD(I, 10); K = 400000 + E * 10 + MOD(I / 10, 2); "
                                             "DT = DATEADD(-1 - MOD(I * 7, 1800) DAY TO DATE '2025-01-01'); "
                                             "V = 200 + MOD(I * 29, 30000) + 0.4;");
    const auto remainder = [&](const QString &pk, const QString &model, const QString &date, const QString &value,
                               const QString &parent) {
        return cloneRow(a, QStringLiteral("DESPES"), QStringLiteral("PK_DESPES = ") + model,
                        {{"PK_DESPES", pk},
                         {"PKEMP", pk},
                         {"FICHA", ":K"},
                         {"FK_DESDIS", ":K"},
                         {"FK_DESFOR", QStringLiteral("200000 + MOD(:I * 11, %1)").arg(s.creditors)},
                         {"CODIF", QStringLiteral("200000 + MOD(:I * 11, %1)").arg(s.creditors)},
                         {"FK_DESPES", parent},
                         {"NEMPG", "1 + MOD(:I, 9000)"},
                         {"DATAE", date},
                         {"VADEM", value},
                         {"CODLO_ANT", "'02' || LPAD(:E + 10, 2, '0') || '01'"},
                         {"ANO_RESTO", "EXTRACT(YEAR FROM :DT)"}});
    };
    loop(a, s.remainders, declRp, preludeRp,
         remainder(QStringLiteral("4000000 + :I"), QStringLiteral("6206"), QStringLiteral(":DT"),
                   QStringLiteral(":V"), QStringLiteral("NULL")) +
             QStringLiteral(" IF (MOD(I, 5) = 0) THEN ") +
             remainder(QStringLiteral("4500000 + :I"), QStringLiteral("6207"),
                       QStringLiteral("DATEADD(MOD(:I * 11, 365) DAY TO DATE '2025-01-01')"),
                       QStringLiteral("-ROUND(:V / 4, 2)"), QStringLiteral("4000000 + :I")));

    // Extra-budget expense on the town hall's extra allocations over the year: a retention paid
    // over (one in three a remainder paid, the retention of its commitment paid with it), each with
    // its liquidation and payment under an order number of its own.
    loop(a, s.extras, QStringLiteral("DECLARE D INTEGER; DECLARE V NUMERIC(15,2); DECLARE T INTEGER;"),
         QStringLiteral("D = MOD(I, 362); V = 50 + MOD(I * 13, 5000) + 0.5; T = IIF(MOD(I, 3) = 2, 6302, 6301);"),
         cloneRow(a, QStringLiteral("DESPES"), QStringLiteral("PK_DESPES = :T"),
                  {{"PK_DESPES", "3000000 + :I"},
                   {"PKEMP", "3000000 + :I"},
                   {"NEMPG", "3000000 + :I"},
                   {"DATAE", "DATEADD(:D DAY TO DATE '2025-01-01')"},
                   {"VADEM", ":V"}}) +
             cloneRow(a, QStringLiteral("VIEWLIQ"), QStringLiteral("PK_VIEWLIQ = :T"),
                      {{"PK_VIEWLIQ", "3000000 + :I"},
                       {"PKEMP", "3000000 + :I"},
                       {"DATAE", "DATEADD(:D + 1 DAY TO DATE '2025-01-01')"},
                       {"VADEM", ":V"}}) +
             cloneRow(a, QStringLiteral("RATEIO_PAGAMENTO"), QStringLiteral("PK_RATEIO_PAGAMENTO = :T"),
                      {{"PK_RATEIO_PAGAMENTO", "3000000 + :I"},
                       {"ID", "3000000 + :I"},
                       {"PKEMP", "3000000 + :I"},
                       {"ORDPG", "3000000 + :I"},
                       {"DTLAN", "DATEADD(:D + 2 DAY TO DATE '2025-01-01')"},
                       {"VALOR", ":V"}}) +
             QStringLiteral(" IF (T = 6302) THEN BEGIN ") +
             cloneRow(a, QStringLiteral("DESSUB_RETENCAO"), QStringLiteral("PK_DESSUB_RETENCAO = 6301"),
                      {{"PK_DESSUB_RETENCAO", "3000000 + :I"},
                       {"PKEMP", "3000000 + :I"},
                       {"VALOR", "ROUND(:V / 20, 2)"}}) +
             QStringLiteral(" END"));
}

// Budget revenue over the year on four allocations of every entity (taxes, transfers received,
// intra-budget contributions and a deduction), with a reversal now and then; extra-budget revenue
// on the town hall's retention allocations; transfers from the town hall to the other entities.
void fillRevenue(db::Attachment &a, const Scale &s) {
    loop(a, 40, QStringLiteral("DECLARE E INTEGER;"), QStringLiteral("E = 1 + I / 4;"),
         cloneRow(a, QStringLiteral("RECDIS"), QStringLiteral("PK_RECDIS = 6301 + MOD(:I, 4)"),
                  {{"PK_RECDIS", "300000 + :E * 10 + MOD(:I, 4)"},
                   {"FICHA", "300000 + :E * 10 + MOD(:I, 4)"},
                   {"EMPRESA", ":E"}}));
    loop(a, s.revenue, QStringLiteral("DECLARE E INTEGER; DECLARE F INTEGER; DECLARE K INTEGER;"),
         QStringLiteral("E = 1 + MOD(I, 10); F = MOD(I / 10, 4); K = 300000 + E * 10 + F;"),
         cloneRow(a, QStringLiteral("RECEIT"), QStringLiteral("PK_RECEIT = DECODE(:F, 0, 6301, 1, 6304, 2, 6305, 6306)"),
                  {{"PK_RECEIT", "1000000 + :I"},
                   {"NLANC", "1000000 + :I"},
                   {"FICHA", ":K"},
                   {"FK_FICHA", ":K"},
                   {"DTLAN", "DATEADD(MOD(:I / 10, 365) DAY TO DATE '2025-01-01')"},
                   {"VAREC", "IIF(MOD(:I, 97) = 0, -15.5, 10 + MOD(:I * 31, 20000) + 0.75)"},
                   {"HISTO", "HISTO || ' nº ' || :I"}}));
    loop(a, s.extras, QString(), QString(),
         cloneRow(a, QStringLiteral("RECEIT"), QStringLiteral("PK_RECEIT = 6311 + MOD(:I, 2)"),
                  {{"PK_RECEIT", "2000000 + :I"},
                   {"NLANC", "2000000 + :I"},
                   {"DTLAN", "DATEADD(MOD(:I, 365) DAY TO DATE '2025-01-01')"},
                   {"VAREC", "IIF(MOD(:I, 53) = 0, -12, 20 + MOD(:I * 17, 3000) + 0.1)"}}));
    loop(a, s.transfers, QString(), QString(),
         cloneRow(a, QStringLiteral("TRANSFENTIDADE"), QStringLiteral("PK_TRANSFENTIDADE = 6301 + MOD(:I, 2)"),
                  {{"PK_TRANSFENTIDADE", "10000 + :I"},
                   {"TRANSFENTIDADE", "10000 + :I"},
                   {"ENTIDADEDESTINO", "2 + MOD(:I, 9)"},
                   {"DTLAN", "DATEADD(MOD(:I, 365) DAY TO DATE '2025-01-01')"},
                   {"VALOR", "1000 + MOD(:I * 7, 90000)"}}));
}

// A chart of court accounts in the four kinds of the demonstration's (financial asset, financial
// liability, revenue control, equity) and the journal over it: opening lines on 1 January and
// movements through the year, for every entity.
void fillJournal(db::Attachment &a, const Scale &s) {
    // Demonstration chart rows and, in the same order, journal lines on them.
    const QString chart = QStringLiteral("6301 + MOD(:I, 4)");
    const QString journal = QStringLiteral("DECODE(MOD(:A, 4), 0, 6301, 1, 6305, 2, 6304, 6302)");
    const QString balco = QStringLiteral("SUBSTRING(BALCO FROM 1 FOR 5) || LPAD(:I, 4, '0')");
    loop(a, s.accounts, QString(), QString(),
         cloneRow(a, QStringLiteral("CONPLA_TCE"), QStringLiteral("PK_CONPLA_TCE = ") + chart,
                  {{"PK_CONPLA_TCE", "10000 + :I"}, {"BALCO", balco}}) +
             cloneRow(a, QStringLiteral("CONPLA_TCE_MATRIZ"), QStringLiteral("PK_CONPLA_TCE_MATRIZ = ") + chart,
                      {{"PK_CONPLA_TCE_MATRIZ", "10000 + :I"}, {"BALCO", balco}}));
    loop(a, s.journal, QStringLiteral("DECLARE A INTEGER; DECLARE V NUMERIC(15,2);"),
         QStringLiteral("A = MOD(I / 10, %1); V = 5 + MOD(I * 53, 70000) + 0.35;").arg(s.accounts),
         cloneRow(a, QStringLiteral("CONDIA_TCE"), QStringLiteral("PK_CONDIA_TCE = ") + journal,
                  {{"PK_CONDIA_TCE", "1000000 + :I"},
                   {"BALCO", "SUBSTRING(BALCO FROM 1 FOR 5) || LPAD(:A, 4, '0')"},
                   {"UG", "1 + MOD(:I, 10)"},
                   {"DATAE", "IIF(MOD(:I, 20) = 0, DATE '2025-01-01', DATEADD(MOD(:I / 7, 365) DAY TO DATE "
                             "'2025-01-01'))"},
                   {"IE", "IIF(MOD(:I, 20) = 0, 1, 2)"},
                   {"DEBIT", "IIF(DEBIT <> 0, :V, 0)"},
                   {"CREDI", "IIF(CREDI <> 0, :V, 0)"}}));
    // The demonstration's own journal lines of other reports name a few accounts its court chart or
    // matrix lacks; a real year's chart holds every account its journal uses, each with its type
    // (the trial balance names a line on an account it lacks, or one without type). These are
    // accounts whose balance carries no attribute: type 1.
    for (const auto &[table, type] : {std::pair{"CONPLA_TCE", "TAG"}, std::pair{"CONPLA_TCE_MATRIZ", "TIPO_MATRIZ"}})
        exec(a, QStringLiteral("INSERT INTO %1 (PK_%1, BALCO, %2) SELECT 900000 + ROW_NUMBER() OVER (ORDER BY B), B, '1'"
                               " FROM (SELECT DISTINCT M.BALCO AS B FROM CONDIA_TCE M WHERE M.BALCO IS NOT NULL AND NOT"
                               " EXISTS (SELECT 1 FROM %1 P WHERE P.BALCO = M.BALCO))")
                    .arg(QLatin1String(table), QLatin1String(type)));
}

// The source of the resources on every row of `table` (the bench's own name), as a delivered year
// holds it: both the national treasury's code and its use and group parts (the years up to 2023
// read the parts, the later ones the code); a row the demonstration left without any, the free
// resources' 1.500.0000.
void completeSources(db::Attachment &a, const char *table) {
    exec(a, QStringLiteral("UPDATE %1 SET FONTE_STN = '1.500.0000' WHERE FONTE_STN IS NULL AND FONINDUSO IS NULL"
                           " AND FONGRUPO IS NULL")
                .arg(QLatin1String(table)));
    exec(a, QStringLiteral("UPDATE %1 SET FONINDUSO = COALESCE(FONINDUSO, SUBSTRING(FONTE_STN FROM 1 FOR 1)),"
                           " FONGRUPO = COALESCE(FONGRUPO, SUBSTRING(FONTE_STN FROM 3 FOR 3))"
                           " WHERE FONTE_STN IS NOT NULL AND (FONINDUSO IS NULL OR FONGRUPO IS NULL)")
                .arg(QLatin1String(table)));
}

// The demonstration's journal lines show the trial balance's error list: an account of the chart
// without type, lines on accounts that carry a source without one, a line without its kind, a
// line on the revenue account without the revenue's nature, lines on a consolidated debt's
// account without the debt's attribute. A delivered year's journal carries all of them. Run
// before the synthetic lines are copied from the demonstration's.
void completeJournal(db::Attachment &a) {
    // The users complete the lines before they lock the journal: the guard of the town hall's
    // locked January stands aside meanwhile.
    exec(a, QStringLiteral("ALTER TRIGGER TU_CONDIA_TCE_TRAVA INACTIVE"));
    completeSources(a, "CONDIA_TCE");
    for (const char *sql : {
             "UPDATE CONPLA_TCE SET TAG = 1 WHERE TAG IS NULL",
             // The line without kind is one of the year's movements (kind 2), as its date of June shows.
             "UPDATE CONDIA_TCE SET IE = 2 WHERE IE IS NULL",
             // The commitment of May posted on the revenue account: the tax revenue's nature of March.
             "UPDATE CONDIA_TCE M SET CODRE = '11125001' WHERE CODRE IS NULL AND EXISTS"
             " (SELECT 1 FROM CONPLA_TCE P WHERE P.BALCO = M.BALCO AND P.TAG = 6)",
             "UPDATE CONDIA_TCE M SET DIVIDACONSOLIDADA = '1' WHERE DIVIDACONSOLIDADA IS NULL AND EXISTS"
             " (SELECT 1 FROM CONPLA_TCE P WHERE P.BALCO = M.BALCO AND P.TAG IN (3, 8))",
         })
        exec(a, QString::fromLatin1(sql));
    exec(a, QStringLiteral("ALTER TRIGGER TU_CONDIA_TCE_TRAVA ACTIVE"));
}

// What the year's own files demand of the users' databases that the synthetic year lacks.
void completeMovedYear(db::Transaction &tr, int year) {
    // The files before 2023 identify entities, organs and units by the court's codes and join the
    // organs by power and organ, and their generators stop while a budget unit with a local code has
    // no court code: those years' databases carry them all (the court demanded them), so the moved
    // year gets them too, with an organ for every unit's power and organ.
    // The 2023 remainder file reads the organ of each remainder's unit too, and is refused without it;
    // up to 2024 the commitment and liquidation files find it by power and organ and name a
    // commitment whose unit's organ is missing.
    if (year <= 2024)
        db::Statement(tr, QStringLiteral("INSERT INTO TABORGAO (PK_TABORGAO, DB, PODER, ORGAO) SELECT NULL, 1, T.PODER,"
                                         " T.ORGAO FROM TABUNIDADE T WHERE T.PODER IS NOT NULL AND T.ORGAO IS NOT NULL"
                                         " AND NOT EXISTS (SELECT 1 FROM TABORGAO G WHERE G.PODER = T.PODER"
                                         " AND G.ORGAO = T.ORGAO) GROUP BY T.PODER, T.ORGAO"))
            .execute();
    if (year < 2023) {
        for (const char *sql : {
                 "UPDATE TABEMPRESA SET CODAUDESP = 101000 + EMPRESA WHERE CODAUDESP IS NULL",
                 "UPDATE TABORGAO SET CODAUDESP = 80000 + PK_TABORGAO WHERE CODAUDESP IS NULL",
                 "UPDATE TABUNIDADE SET CODAUDESP = 90000 + PK_TABUNIDADE"
                 " WHERE CODAUDESP IS NULL AND CODLO IS NOT NULL AND CODLO <> ''",
             })
            db::Statement(tr, QString::fromLatin1(sql)).execute();
        // Those years' plan files read the plan's programmes and actions through the programme and
        // action codes, the law, the entity and the organ that the users' plans carry on them: each
        // programme gets its register's code and its actions' law, each action the action, entity
        // and organ of the programme's first appropriation.
        const QString primeira = QStringLiteral(
            "(SELECT FIRST 1 D.%1 FROM DESDIS D JOIN PPA_PROGRAMA P ON P.PK_PPA_PROGRAMA = A.FK_PPA_PROGRAMA"
            " WHERE D.PROGRAMA IN (P.PROGRAMA, LPAD(P.CODPROG, 4, '0')) AND D.PROJATIV IS NOT NULL AND D.PODER IS NOT NULL"
            " ORDER BY D.PK_DESDIS)");
        db::Statement(tr, QStringLiteral(
                              "UPDATE PPA_PROGRAMA P SET CODLEI = COALESCE(CODLEI, (SELECT FIRST 1 A.CODLEI FROM"
                              " PPA_ACOES A WHERE A.FK_PPA_PROGRAMA = P.PK_PPA_PROGRAMA ORDER BY A.PK_PPA_ACOES)),"
                              " PROGRAMA = COALESCE(PROGRAMA, (SELECT FIRST 1 T.PROGRAMA FROM TABPROGRAMA T"
                              " WHERE T.PROGRAMA IN (CAST(P.CODPROG AS VARCHAR(10)), LPAD(P.CODPROG, 4, '0'))"
                              " ORDER BY T.PK_TABPROGRAMA))"))
            .execute();
        db::Statement(tr, QStringLiteral("UPDATE PPA_ACOES A SET PROJATIV = COALESCE(PROJATIV, %1),"
                                         " EMPRESA = COALESCE(EMPRESA, %2), PODER = COALESCE(PODER, %3),"
                                         " ORGAO = COALESCE(ORGAO, %4)")
                              .arg(primeira.arg(QStringLiteral("PROJATIV")), primeira.arg(QStringLiteral("EMPRESA")),
                                   primeira.arg(QStringLiteral("PODER")), primeira.arg(QStringLiteral("ORGAO"))))
            .execute();
    }
    // The files up to 2022 print the nature of the appropriations and of their changes down to the
    // element, which those years' appropriations and allocations carry; the demonstration's stand
    // at the modality, as the allocations' natures show (3.3.90.00): element 00.
    if (year <= 2022) {
        db::Statement(tr, QStringLiteral("UPDATE DESORC SET ELEMENTO = '00' WHERE ELEMENTO IS NULL OR ELEMENTO = ''"))
            .execute();
        db::Statement(tr, QStringLiteral("UPDATE DESDIS SET ELEMENTO = SUBSTRING(CATEC FROM 8 FOR 2)"
                                         " WHERE (ELEMENTO IS NULL OR ELEMENTO = '') AND CHAR_LENGTH(CATEC) = 9"))
            .execute();
    }
    // The 2021 files join every commitment to its fund link and print the link's court code; that
    // year's databases carry both on every commitment (its files could not be sent without them), so
    // the moved year links the commitments without one to the treasury's.
    if (year < 2022) {
        for (const char *sql : {
                 "UPDATE DESPES SET VINGRUPO = '001', VINCODIGO = '001' WHERE VINGRUPO IS NULL OR VINCODIGO IS NULL",
                 "UPDATE VINCODIGO SET VINCODIGO_TCE = RIGHT(VINGRUPO, 2) || RIGHT(VINCODIGO, 2) WHERE VINCODIGO_TCE IS NULL",
                 // That year's allocations carry the court's source code of the time in FONRO, which
                 // its commitment and liquidation files print and refuse without.
                 "UPDATE DESDIS SET FONRO = '1001' WHERE FONRO IS NULL OR FONRO = ''",
                 // Its payable remainders print the source of the earlier year's commitment and are
                 // refused without it.
                 "UPDATE DESPES SET FONRO = '1001' WHERE FONRO IS NULL OR FONRO = ''",
                 // Its revenue estimate prints the source in FONRO too, and is refused without it;
                 // so do its appropriations, its receipts (by their allocation) and its payments (by
                 // the source line of the bank account they are paid from).
                 "UPDATE RECORC SET FONRO = '1001' WHERE FONRO IS NULL OR FONRO = ''",
                 "UPDATE DESORC SET FONRO = '1001' WHERE FONRO IS NULL OR FONRO = ''",
                 "UPDATE RECDIS SET FONRO = '1001' WHERE FONRO IS NULL OR FONRO = ''",
                 "UPDATE DESCON_DETALHE SET FONRO = '1001' WHERE FONRO IS NULL OR FONRO = ''",
                 // Its contracts' commitments print the contract's number in the court's register
                 // (CONTRATONUM), which the suite of the time kept beside its own code.
                 "UPDATE CONTRATOS SET CONTRATONUM = CODIGO WHERE CONTRATONUM IS NULL OR CONTRATONUM = ''",
                 // Its payments print the commitment's sub-element, which that year's commitments
                 // carry in their nature (CATEC down to the sub-element, as the natures' register
                 // holds it): the demonstration keeps it in CATEC_STN.
                 "INSERT INTO TABCATEC (PK_TABCATEC, DB, CATEC, DESCRICAO, COD_TCE) SELECT 900000 + ROW_NUMBER() OVER"
                 " (ORDER BY S.CATEC_STN), 1, S.CATEC_STN, (SELECT FIRST 1 Y.DESCRICAO FROM TABCATEC Y WHERE Y.CATEC ="
                 " S.CATEC ORDER BY Y.PK_TABCATEC), S.CATEC_STN FROM (SELECT DISTINCT D.CATEC, D.CATEC_STN FROM DESPES D"
                 " WHERE CHAR_LENGTH(D.CATEC_STN) = 12 AND D.CATEC_STN STARTING WITH D.CATEC AND CHAR_LENGTH(D.CATEC) = 9) S"
                 " WHERE NOT EXISTS (SELECT 1 FROM TABCATEC Y WHERE Y.CATEC = S.CATEC_STN)",
                 "UPDATE DESPES SET CATEC = CATEC_STN WHERE CHAR_LENGTH(CATEC_STN) = 12 AND CATEC_STN STARTING WITH CATEC"
                 " AND CHAR_LENGTH(CATEC) = 9",
                 // Its liquidation file wants the invoice of every service liquidation; the
                 // demonstration's two of January and February carry none.
                 "INSERT INTO NOTA (PK_NOTA, DB, PKEMP, NUMSUB, NOTA, SERIE, DTLAN, TIPO_PB, VALOR)"
                 " SELECT 6200 + MOD(A.PKEMP, 100), 1, A.PKEMP, A.NUMSUB, 7700 + MOD(A.PKEMP, 100), '1', A.DATAE,"
                 " '01', A.VADEM FROM VIEWLIQ A WHERE A.PKEMP IN (62003, 62004) AND NOT EXISTS"
                 " (SELECT 1 FROM NOTA N WHERE N.PKEMP = A.PKEMP AND N.NUMSUB = A.NUMSUB)",
             })
            db::Statement(tr, QString::fromLatin1(sql)).execute();
    }
}

// Moves the whole database by `years` (negative: back), as the demo builder moves its years: every
// date, the remainders' and the other years of the data, and the fiscal year; then what the year's
// own files demand of the users' databases, in the same transaction.
void moveToYear(db::Attachment &a, int years, int year) {
    demo::moveToYear(a, years, [year](db::Transaction &tr) { completeMovedYear(tr, year); });
}

// Moving a year rewrites every dated row, and filling one updates some rows it inserted: each
// leaves the row's old version behind, which the first statement to read the table would clean up,
// in whichever run (generation or replay) comes first. A delivered year's database holds no such
// versions worth the name, so the built one is swept before it is cached.
void sweep(const QString &database) {
    db::ServiceManager services{db::ServiceSettings{}};
    services.sweep(database, [](const QString &) {});
}

QString scriptsDigest(const QString &dbDir) {
    QCryptographicHash h(QCryptographicHash::Sha1);
    for (const QString &folder : {QStringLiteral("schema"), QStringLiteral("startup_patch"),
                                  QStringLiteral("demo/accounting")})
        for (const QString &file : db::SchemaBuilder::scriptFiles(dbDir + u'/' + folder)) {
            QFile f(file);
            if (f.open(QIODevice::ReadOnly))
                h.addData(f.readAll());
        }
    return QString::fromLatin1(h.result().toHex().left(10));
}

// The cached database for the scale and year, built when missing (under a temporary name, renamed
// when done); a year other than the synthetic one is a moved copy of the synthetic year's.
QString cachedDatabase(const QString &cacheDir, double escala, const Scale &s, int ano) {
    const QString dbDir = vesko::test::sourceDir("/db");
    const QString path = QStringLiteral("%1/sinc-bench-v%2-%3-%4-e%5.fdb")
                             .arg(cacheDir)
                             .arg(kBenchVersion)
                             .arg(scriptsDigest(dbDir))
                             .arg(ano)
                             .arg(escala);
    if (QFileInfo::exists(path)) {
        say(QStringLiteral("database:        %1 (cached)").arg(path));
        return path;
    }
    const QString synthetic = ano == kSyntheticYear ? QString() : cachedDatabase(cacheDir, escala, s, kSyntheticYear);
    QDir().mkpath(cacheDir);
    const QString building = path + QStringLiteral(".building");
    QFile::remove(building);
    QElapsedTimer t;
    t.start();
    if (synthetic.isEmpty()) {
        db::ConnectionSettings settings;
        settings.database = building;
        db::CreateOptions options;
        options.forcedWrites = false;
        db::Attachment a = db::Attachment::create(settings, options);
        db::SchemaBuilder builder(a);
        for (const QString &folder : {QStringLiteral("schema"), QStringLiteral("startup_patch"),
                                      QStringLiteral("demo/accounting")})
            builder.runFolder(dbDir + u'/' + folder);
        exec(a, QStringLiteral("UPDATE CADCLI SET MEXER = '%1'").arg(kSyntheticYear));
        // Extra-budget allocations of the demonstration without a budget unit stop every generation
        // at its first check; in a year the users deliver each has the town hall's unit.
        exec(a, QStringLiteral("UPDATE DESDIS SET FK_TABUNIDADE = 1, CODLO = (SELECT T.CODLO FROM TABUNIDADE T"
                               " WHERE T.PK_TABUNIDADE = 1) WHERE EXTRA = 'S' AND CODLO IS NULL"));
        // The demonstration shows the error list with a creditor and a liquidator without document; in a
        // year the users deliver both have one.
        exec(a, QStringLiteral("UPDATE DESFOR SET INSMF = '%1' WHERE PK_DESFOR = 6203").arg(withCheckDigits(QStringLiteral("123456789"))));
        exec(a, QStringLiteral("UPDATE VESKO_ORDENADOR SET CPF = '%1' WHERE PK_VESKO_ORDENADOR = 6104")
                    .arg(withCheckDigits(QStringLiteral("987654321"))));
        exec(a, QStringLiteral("UPDATE TABUNIDADE_LIQUIDANTE SET LIQUIDANTE_CPF = '%1' WHERE PK_TABUNIDADE_LIQUIDANTE = 3")
                    .arg(withCheckDigits(QStringLiteral("987654321"))));
        // Its two remainders' creditors carry a document of the other kind (a CNPJ typed as a person's,
        // a CPF as a company's), the CNPJ without its check digits; the users' match their kind.
        exec(a, QStringLiteral("UPDATE DESFOR SET INSMF = '%1', CODTIP = '01' WHERE PK_DESFOR = 7001")
                    .arg(withCheckDigits(QStringLiteral("075265570001"))));
        exec(a, QStringLiteral("UPDATE DESFOR SET CODTIP = '02' WHERE PK_DESFOR = 7003"));
        // Its agreement of January has no grantor, and the one of February neither account, parties nor
        // commitment; the users' agreements have all four.
        exec(a, QStringLiteral("UPDATE CADCONV SET CODIF = COALESCE(CODIF, 6301), CODIF_CONC = COALESCE(CODIF_CONC, 7403),"
                               " CONTA = COALESCE(CONTA, 6301) WHERE CONVENIO IN (1, 2)"));
        exec(a, QStringLiteral("UPDATE DESPES SET CONVENIO = 2 WHERE PK_DESPES = 6203 AND CONVENIO IS NULL"));
        // Its agreements of the other reports lack their dates, parties or a registered account; the
        // users' carry them (published when signed, in force for a year from then).
        exec(a, QStringLiteral("UPDATE CADCONV A SET DTPUB = COALESCE(DTPUB, DTASSI, DATA, DATE '2025-02-03'),"
                               " DTASSI = COALESCE(DTASSI, DTPUB, DATA, DATE '2025-02-03'),"
                               " DATA = COALESCE(DATA, DTASSI, DTPUB, DATE '2025-02-03'),"
                               " CODIF = COALESCE(CODIF, 6301), CODIF_CONC = COALESCE(CODIF_CONC, 7403),"
                               " CONTA = IIF(EXISTS (SELECT 1 FROM DESCON C WHERE C.CONTA = A.CONTA), CONTA, 6301)"));
        exec(a, QStringLiteral("UPDATE CADCONV SET DTVENC = DATEADD(1 YEAR TO DATA) WHERE DTVENC IS NULL"));
        // Its extra-budget payment of February carries a number of twelve digits (the order's 10 and the
        // retention's 2), which the court's 11 (8 in 2023, the number alone) cut; the users' numbers fit.
        exec(a, QStringLiteral("UPDATE RATEIO_PAGAMENTO SET ID = 12345678 WHERE PK_RATEIO_PAGAMENTO = 6302"));
        // Its extra-budget allocations of the remainders paid in the reports name no extra-budget
        // account, which the 2021 and 2022 files read (the account's unit); the users' name the
        // town hall's remainders' account, as its own remainder allocation does.
        exec(a, QStringLiteral("UPDATE DESDIS SET FICHA_EXTRA = 3, FK_EXTRA = 6303 WHERE EXTRA = 'S' AND BALCO STARTING"
                               " WITH '3211' AND FICHA_EXTRA IS NULL AND FK_EXTRA IS NULL"));
        // Its payment splits of the reports carry neither their payment's number nor its order's, nor
        // do its extra-budget ones the order's, which the payment files print (the payment's number
        // from 2023, the order's and its sequence of the year before); the users' payments are all
        // made by an order.
        exec(a, QStringLiteral("UPDATE RATEIO_PAGAMENTO SET ID = COALESCE(ID, PK_RATEIO_PAGAMENTO),"
                               " ORDPG = COALESCE(ORDPG, ID, PK_RATEIO_PAGAMENTO),"
                               " ORDPGSEQ = COALESCE(ORDPGSEQ, ORDPG, ID, PK_RATEIO_PAGAMENTO)"
                               " WHERE ID IS NULL OR ORDPG IS NULL OR ORDPGSEQ IS NULL"));
        // Its revenue allocations of the annual evolution carry no source, which the revenue file
        // prints, and those of the agreements only the code.
        completeSources(a, "RECDIS");
        addIndexes(a);
        exec(a, QStringLiteral("CREATE EXCEPTION BENCH_SEM_MODELO 'template row missing'"));
        fillRegistrations(a, s);
        fillExpense(a, s);
        // Every agreement the users register is carried out by a commitment of its entity (the court
        // takes the agreement's unit from it): those of the other reports get one of the year's.
        // The commitment taken is the entity's next synthetic one in key order (the demonstration's
        // two agreements keep thousands), found through the key's index.
        exec(a, QStringLiteral("EXECUTE BLOCK AS DECLARE C INTEGER; DECLARE E INTEGER; DECLARE K INTEGER = 999999; BEGIN"
                               " FOR SELECT A.CONVENIO, A.EMPRESA FROM CADCONV A WHERE NOT EXISTS (SELECT 1 FROM DESPES D"
                               " WHERE D.CONVENIO = A.CONVENIO) ORDER BY A.CONVENIO INTO :C, :E DO BEGIN"
                               " SELECT FIRST 1 D.PK_DESPES FROM DESPES D JOIN DESDIS B ON B.PK_DESDIS = D.FK_DESDIS"
                               " WHERE D.PK_DESPES > :K AND D.PK_DESPES < 2000000 AND D.VADEM > 0 AND B.EXTRA = 'N'"
                               " AND B.EMPRESA = :E ORDER BY D.PK_DESPES INTO :K;"
                               " UPDATE DESPES SET CONVENIO = :C WHERE PK_DESPES = :K; END END"));
        fillRevenue(a, s);
        completeJournal(a);
        fillJournal(a, s);
        a.detach();
    } else {
        if (!QFile::copy(synthetic, building))
            throw Error(QStringLiteral("cannot copy %1").arg(synthetic));
        QFile(building).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        db::ConnectionSettings settings;
        settings.database = building;
        db::Attachment a = db::Attachment::attach(settings);
        moveToYear(a, ano - kSyntheticYear, ano);
        a.detach();
    }
    sweep(building);
    if (!QFile::rename(building, path))
        throw Error(QStringLiteral("could not rename %1").arg(building));
    say(QStringLiteral("database built:  %1 ms (%2)").arg(t.elapsed()).arg(path));
    return path;
}

// --- child processes --------------------------------------------------------------------------

struct ChildRun {
    int exitCode = -1;
    double ms = 0;    // wall clock of the whole process
    double cpuMs = 0; // user and system time of the whole process (all its threads)
    double rssMb = 0; // peak resident memory
    // The child's work alone, as it reports it (wall and processor time of the process, all its
    // threads): from just after its attach to just before its detach.
    double workMs = 0, workCpuMs = 0;
};

// Wall (steady clock) and processor time of this whole process, the engine's threads included (ns):
// both children measure their work with them.
qint64 steadyNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}
qint64 processCpuNs() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

// Starts the program with an argument vector (no shell), its output into `outFile`, and waits.
ChildRun runChild(const QStringList &args, const QString &outFile) {
    std::vector<QByteArray> bytes;
    for (const QString &arg : args)
        bytes.push_back(QFile::encodeName(arg));
    std::vector<char *> argv;
    for (QByteArray &b : bytes)
        argv.push_back(b.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const QByteArray out = QFile::encodeName(outFile);
    posix_spawn_file_actions_addopen(&actions, 1, out.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    QElapsedTimer t;
    t.start();
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0)
        throw Error(QStringLiteral("could not start %1").arg(args.first()));
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) < 0)
        throw Error(QStringLiteral("wait for %1 failed").arg(args.first()));
    ChildRun r;
    r.ms = double(t.nsecsElapsed()) / 1e6;
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.rssMb = picoMemoriaMb(usage);
    const auto msOf = [](const timeval &tv) { return double(tv.tv_sec) * 1e3 + double(tv.tv_usec) / 1e3; };
    r.cpuMs = msOf(usage.ru_utime) + msOf(usage.ru_stime);
    return r;
}

QString readText(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Records written: the lines that open a record (four blanks and an opening tag), over every file.
// Read a line at a time: this process's peak memory is the floor of every child's it reports, and
// the largest scale's files run to a hundred megabytes.
qint64 countRecords(const QString &folder, qint64 *lines, qint64 *bytes) {
    qint64 records = 0;
    *lines = 0;
    *bytes = 0;
    QDirIterator it(folder, QDir::Files);
    while (it.hasNext()) {
        QFile f(it.next());
        if (!f.open(QIODevice::ReadOnly))
            continue;
        *bytes += f.size();
        while (!f.atEnd()) {
            const QByteArray line = f.readLine();
            if (line.isEmpty() || line == "\n")
                continue;
            ++*lines;
            if (line.startsWith("    <") && !line.startsWith("    </"))
                ++records;
        }
    }
    return records;
}

// --- the replay (child mode) ------------------------------------------------------------------

// The court-numbering statements name themselves in their opening comment.
bool isNumbering(const db::RecordedStatement &s) {
    return s.sql.startsWith(QStringLiteral("/* numeracao */"));
}

// What a replay read: its counts and, by statement text, the time and executions of each.
struct Resumo {
    qint64 run = 0, rows = 0, values = 0, numbering = 0, numberingRows = 0;
    // The replay's work alone (ns): wall and processor time from just after the attach, before the
    // first prepare, to the last statement's commit, before the detach.
    qint64 workNs = 0, workCpuNs = 0;
    QMap<QString, TempoSelecao> porTexto;
    // By statement text, the table rows its executions read (only in a replay that counts them).
    QMap<QString, qint64> lidas;
    // By statement text, the processor time of its executions (ns): the replay runs each statement
    // in this one thread, and on a shared machine a selection of some tens of milliseconds moves
    // with the other load by as much as it takes.
    QMap<QString, qint64> cpuNs;

    void write(const QString &file) const {
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly))
            throw Error(QStringLiteral("cannot write %1").arg(file));
        QDataStream ds(&out);
        ds << run << rows << values << numbering << numberingRows << workNs << workCpuNs
           << qint64(porTexto.size());
        for (auto it = porTexto.cbegin(); it != porTexto.cend(); ++it)
            ds << it.key() << it.value().ns << it.value().execucoes << it.value().linhas;
        ds << lidas << cpuNs;
    }
    static Resumo read(const QString &file) {
        QFile in(file);
        if (!in.open(QIODevice::ReadOnly))
            throw Error(QStringLiteral("cannot read %1").arg(file));
        QDataStream ds(&in);
        Resumo r;
        qint64 n = 0;
        ds >> r.run >> r.rows >> r.values >> r.numbering >> r.numberingRows >> r.workNs >> r.workCpuNs >> n;
        for (qint64 i = 0; i < n; ++i) {
            QString sql;
            TempoSelecao t;
            ds >> sql >> t.ns >> t.execucoes >> t.linhas;
            r.porTexto.insert(sql, t);
        }
        ds >> r.lidas >> r.cpuNs;
        if (ds.status() != QDataStream::Ok)
            throw Error(QStringLiteral("the replay's summary %1 is incomplete").arg(file));
        return r;
    }
};

// The processor time this thread has taken so far (ns).
qint64 threadCpuNs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

// The table rows this attachment has read so far, sequentially and through indexes (procedures'
// reads included). The monitoring tables are a snapshot per transaction: each call takes its own.
qint64 rowsReadSoFar(db::Attachment &a) {
    db::Transaction tr(a, db::Transaction::Mode::ReadOnly);
    db::Statement st(tr, QStringLiteral("SELECT R.MON$RECORD_SEQ_READS + R.MON$RECORD_IDX_READS"
                                        " FROM MON$ATTACHMENTS A"
                                        " JOIN MON$RECORD_STATS R ON R.MON$STAT_ID = A.MON$STAT_ID"
                                        " WHERE A.MON$ATTACHMENT_ID = CURRENT_CONNECTION"));
    st.execute();
    const qint64 n = st.fetch() ? st.value(0).toInt64() : 0;
    tr.commit();
    return n;
}

// Replays the recorded statements (without the numbering ones when `recordsOnly`) and writes what it
// read to `summaryFile`. The plans are prepared afterwards by the measuring process, so that they
// do not count in the replay's time. `countReads` (an untimed pass) also notes the table rows each
// statement read.
int replay(const QString &statementsFile, const QString &database, const QString &summaryFile,
           bool recordsOnly, bool countReads) {
    QFile f(statementsFile);
    if (!f.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("cannot read %1").arg(statementsFile));
    const std::vector<db::RecordedStatement> statements = db::readStatements(f);
    db::ConnectionSettings settings;
    settings.database = database;
    db::Attachment a = db::Attachment::attach(settings);
    Resumo r;
    QElapsedTimer t;
    const qint64 workStart = steadyNs(), workCpuStart = processCpuNs();
    for (const db::RecordedStatement &s : statements) {
        const bool numbers = isNumbering(s);
        if (numbers && recordsOnly)
            continue;
        const qint64 readBefore = countReads ? rowsReadSoFar(a) : 0;
        const qint64 cpuBefore = threadCpuNs();
        t.start();
        const qint64 rowsBefore = r.rows;
        TempoSelecao &tempo = r.porTexto[s.sql];
        db::Transaction tr(a, db::Transaction::Mode::ReadOnly);
        db::Statement st(tr, s.sql);
        for (size_t i = 0; i < s.values.size(); ++i)
            st.bind(int(i), s.values[i]);
        st.execute();
        const int n = st.columnCount();
        while (st.fetch()) {
            ++r.rows;
            ++tempo.linhas;
            for (int c = 0; c < n; ++c) {
                const db::Value v = st.value(c);
                ++r.values;
                if (v.type() == db::Value::Type::Text)
                    (void)v.toString();
            }
        }
        tr.commit();
        ++r.run;
        if (numbers) {
            ++r.numbering;
            r.numberingRows += r.rows - rowsBefore;
        }
        tempo.ns += t.nsecsElapsed();
        r.cpuNs[s.sql] += threadCpuNs() - cpuBefore;
        ++tempo.execucoes;
        if (countReads)
            r.lidas[s.sql] += rowsReadSoFar(a) - readBefore;
    }
    r.workNs = steadyNs() - workStart;
    r.workCpuNs = processCpuNs() - workCpuStart;
    a.detach();
    r.write(summaryFile);
    return 0;
}

// --- the measurement --------------------------------------------------------------------------

struct Installation {
    QString root, ini, database, output, lock;
};

// The installation of the fiscal year `ano`: its QUVA.INI and its accounting database, a fresh copy
// of the cached one.
Installation prepareInstallation(const QString &root, const QString &cached, int ano) {
    Installation in;
    in.root = root;
    in.ini = root + QStringLiteral("/bin/QUVA.INI");
    const QString folder = QStringLiteral("/dados/ARQ%1").arg(ano);
    // A folder of another year's run would make the installation hold two years.
    QDir(root + QStringLiteral("/dados")).removeRecursively();
    in.database = root + folder + QStringLiteral("/QUVA%1.FDB").arg(ano);
    in.output = root + QStringLiteral("/saida");
    in.lock = root + QStringLiteral("/lock");
    for (const QString &d : {QStringLiteral("/bin"), folder, QStringLiteral("/lock")})
        QDir().mkpath(root + d);
    QFile ini(in.ini);
    if (!ini.open(QIODevice::WriteOnly))
        throw Error(QStringLiteral("cannot write %1").arg(in.ini));
    ini.write(QStringLiteral("[QUVA]\r\nAno=%1\r\nSO_Servidor=LINUX\r\nCaminho_Base_Dados=%2/dados/\r\n")
                  .arg(ano)
                  .arg(root)
                  .toUtf8());
    ini.close();
    // Every run starts from the same file: a generation writes its journal lock and registration
    // dates back.
    QFile::remove(in.database);
    if (!QFile::copy(cached, in.database))
        throw Error(QStringLiteral("cannot copy %1").arg(cached));
    QFile(in.database).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QDir(in.output).removeRecursively();
    QDir().mkpath(in.output);
    return in;
}

// The bimester's first and last day in the fiscal year.
std::pair<QDate, QDate> period(int bimestre, int ano) {
    const QDate first(ano, 2 * bimestre - 1, 1);
    return {first, first.addMonths(2).addDays(-1)};
}

// Before 2023 the generator runs a group's entities even when consolidated, and wants the group.
bool byGroup(int ano) {
    return ano < 2023;
}

QStringList toolArgs(const QString &tool, const Installation &in, int bimestre, int ano) {
    // The generation runs some days after the bimester has closed, as the users run it.
    const QDate today = period(bimestre, ano).second.addDays(10);
    QStringList args{tool,
                     QStringLiteral("--ini"),
                     in.ini,
                     QStringLiteral("--ano"),
                     QString::number(ano),
                     QStringLiteral("--bimestre"),
                     QString::number(bimestre),
                     QStringLiteral("--saida"),
                     in.output,
                     QStringLiteral("--hoje"),
                     today.toString(Qt::ISODate)};
    if (byGroup(ano))
        args << QStringLiteral("--grupo") << QStringLiteral("1");
    else
        args << QStringLiteral("--consolidado");
    return args;
}

// What the numbering may fetch at most: the period's commitments, liquidations and payments of the
// budget allocations, once for each court group their entity belongs to (every group takes part
// in a consolidated run; a fund with its own CNPJ and the town hall's token belongs to two; a run
// of group 1 takes its entities once), and the commitments and liquidations of earlier days that
// the period's records refer to.
qint64 numberingBound(const QString &database, int bimestre, int ano, QString *detail) {
    db::ConnectionSettings settings;
    settings.database = database;
    db::Attachment a = db::Attachment::attach(settings);
    const auto [first, last] = period(bimestre, ano);
    const auto count = [&](const QString &sql) {
        db::Transaction tr(a, db::Transaction::Mode::ReadOnly);
        db::Statement st(tr, sql);
        st.bind(QStringLiteral("I"), first);
        st.bind(QStringLiteral("F"), last);
        st.execute();
        const qint64 n = st.fetch() ? st.value(0).toInt64() : 0;
        tr.commit();
        return n;
    };
    const QString groups =
        byGroup(ano)
            ? QStringLiteral("WITH W AS (SELECT DISTINCT G.EMPRESA, 1 AS N FROM TABEMPREL G WHERE G.GRUPO = 1) ")
            : QStringLiteral("WITH W AS (SELECT E.EMPRESA, IIF((SELECT FIRST 1 X.NUMERO FROM PEGA_CNPJ(E.CGC) X) ="
                             " (SELECT FIRST 1 Y.NUMERO FROM PEGA_CNPJ(E.TOKEN_TCE) Y), 1, 2) AS N FROM TABEMPRESA E) ");
    const QString budget = QStringLiteral(" JOIN DESDIS B ON B.PK_DESDIS = P.FK_DESDIS AND B.EXTRA = 'N'");
    const QString weighted = budget + QStringLiteral(" JOIN W ON W.EMPRESA = B.EMPRESA");
    const qint64 commitments = count(groups + QStringLiteral("SELECT SUM(W.N) FROM DESPES P") + weighted +
                                     QStringLiteral(" WHERE P.DATAE BETWEEN :I AND :F"));
    const qint64 liquidations =
        count(groups + QStringLiteral("SELECT SUM(W.N) FROM VIEWLIQ L JOIN DESPES P ON P.PK_DESPES = L.FK_DESPES") +
              weighted + QStringLiteral(" WHERE L.DATAE BETWEEN :I AND :F"));
    const qint64 payments =
        count(groups + QStringLiteral("SELECT SUM(W.N) FROM RATEIO_PAGAMENTO R JOIN DESPES P ON P.PKEMP = R.PKEMP") +
              weighted + QStringLiteral(" WHERE R.DTLAN BETWEEN :I AND :F"));
    // Read from the period's movements to the commitments they name: a test per commitment of the
    // year would read the period's movements again for each.
    const qint64 referredCommitments = count(
        QStringLiteral("SELECT COUNT(*) FROM (SELECT L.FK_DESPES AS K FROM VIEWLIQ L WHERE L.DATAE BETWEEN :I AND :F"
                       " UNION SELECT Q.PK_DESPES FROM RATEIO_PAGAMENTO R JOIN DESPES Q ON Q.PKEMP = R.PKEMP"
                       " WHERE R.DTLAN BETWEEN :I AND :F"
                       " UNION SELECT N.FK_DESPES FROM DESPES N WHERE N.DATAE BETWEEN :I AND :F) X"
                       " JOIN DESPES P ON P.PK_DESPES = X.K") +
        budget + QStringLiteral(" WHERE P.DATAE < :I"));
    const qint64 referredLiquidations = count(
        QStringLiteral("SELECT COUNT(*) FROM VIEWLIQ L JOIN DESPES P ON P.PK_DESPES = L.FK_DESPES") + budget +
        QStringLiteral(" WHERE L.DATAE < :I AND EXISTS (SELECT 1 FROM RATEIO_PAGAMENTO R WHERE R.PKEMP = L.PKEMP"
                       " AND R.DTLAN BETWEEN :I AND :F)"));
    a.detach();
    *detail = QStringLiteral("%1 commitments, %2 liquidations, %3 payments by group; earlier ones referred to:"
                             " %4 commitments, %5 liquidations")
                  .arg(commitments)
                  .arg(liquidations)
                  .arg(payments)
                  .arg(referredCommitments)
                  .arg(referredLiquidations);
    return commitments + liquidations + payments + referredCommitments + referredLiquidations;
}

// One side of the comparison over the rounds.
// ms and cpuMs are the work alone, which the goals judge; processMs and processCpuMs the whole
// child process, shown beside them.
struct Side {
    std::vector<double> ms, cpuMs, processMs, processCpuMs, rssMb;
    void add(const ChildRun &r) {
        ms.push_back(r.workMs);
        cpuMs.push_back(r.workCpuMs);
        processMs.push_back(r.ms);
        processCpuMs.push_back(r.cpuMs);
        rssMb.push_back(r.rssMb);
    }
    QString line() const {
        return QStringLiteral("work %1 ms (cpu %2 ms); process %3 ms (cpu %4 ms), peak memory %5 MB")
            .arg(mediana(ms), 0, 'f', 0)
            .arg(mediana(cpuMs), 0, 'f', 0)
            .arg(mediana(processMs), 0, 'f', 0)
            .arg(mediana(processCpuMs), 0, 'f', 0)
            .arg(*std::max_element(rssMb.begin(), rssMb.end()), 0, 'f', 1);
    }
};

struct Tools {
    QString self, tool, work;
    int ano = kSyntheticYear;
    // Another build's test tool (--outro-gerador), main's say: its files are compared byte for byte
    // with this build's, and its trial balance timed beside this one's.
    QString outroTool;
};

// One scale of the synthetic year in one bimester: its recorded selections and the rounds' figures.
struct Medicao {
    double escala = 0;
    QString cached, statements;
    Side gen, all, records;
    // The trial balance's writer alone (this build's and the other's) and its floor: the journal's
    // lines up to the bimester's end read once, grouped by account and month.
    Side balancete, balanceteOutro, piso, saldos;
    QString pisoStatements;
    // The comparison with the other build's files (empty without one).
    QString comparacao;
    bool mesmosBytes = true;
    Resumo resumoAll; // the last round's replay of every selection
    QMap<QString, qint64> lidas; // by selection text, the table rows it read (an untimed replay)
    QString toolOut;
    qint64 written = 0, lines = 0, bytes = 0;

    QString nome() const { return QStringLiteral("scale %1").arg(escala); }
    PorLinha porLinha(const Side &s) const { return {nome(), lines > 0 ? 1000.0 * mediana(s.ms) / double(lines) : 0.0}; }
    // The table rows all the run's statements read.
    qint64 lidasTotal() const {
        qint64 n = 0;
        for (const qint64 l : lidas)
            n += l;
        return n;
    }
    // Processor time (us) per 1,000 table rows the run's statements read: the run's cost per unit
    // of its work.
    PorLinha porMilLidas(const Side &s) const {
        const qint64 n = lidasTotal();
        return {nome(), n > 0 ? 1000000.0 * mediana(s.cpuMs) / double(n) : 0.0};
    }
};

// The growth of a run's processor time per 1,000 table rows read, largest scale against smallest.
QString linhaCrescimentoLidas(const QString &rotulo, const PorLinha &menor, const PorLinha &maior) {
    return linhaCrescimento(rotulo, menor, maior, QStringLiteral("us cpu per 1,000 table rows read"));
}

// Replays the recorded selections of `m` on a fresh copy of its database.
ChildRun replayRun(const Tools &t, const Medicao &m, bool recordsOnly, Resumo *resumo,
                   bool countReads = false, const QString &statements = QString()) {
    const Installation target = prepareInstallation(t.work, m.cached, t.ano);
    const QString summary = t.work + QStringLiteral("/resumo.bin");
    QStringList args{t.self,          QStringLiteral("--reproduz"), statements.isEmpty() ? m.statements : statements,
                     QStringLiteral("--banco"), target.database, QStringLiteral("--resumo"), summary};
    if (recordsOnly)
        args << QStringLiteral("--sem-numeracao");
    if (countReads)
        args << QStringLiteral("--conta-leituras");
    ChildRun r = runChild(args, t.work + QStringLiteral("/reproducao.txt"));
    if (r.exitCode != 0)
        throw Error(QStringLiteral("the replay failed (%1): %2")
                        .arg(r.exitCode)
                        .arg(readText(t.work + QStringLiteral("/reproducao.txt")).left(2000)));
    *resumo = Resumo::read(summary);
    r.workMs = double(resumo->workNs) / 1e6;
    r.workCpuMs = double(resumo->workCpuNs) / 1e6;
    return r;
}

// The untimed run that records the statements the generation reads with their bound values.
void record(const Tools &t, Medicao &m, int bimestre) {
    const Installation in = prepareInstallation(t.work, m.cached, t.ano);
    m.statements = t.work + QStringLiteral("/selecoes-%1-e%2.bin").arg(bimestre).arg(m.escala);
    const ChildRun rec =
        runChild(toolArgs(t.tool, in, bimestre, t.ano) + QStringList{QStringLiteral("--grava-selecoes"), m.statements},
                 t.work + QStringLiteral("/gravacao.txt"));
    if (rec.exitCode != 0)
        throw Error(QStringLiteral("the recording run failed (%1): %2")
                        .arg(rec.exitCode)
                        .arg(readText(t.work + QStringLiteral("/gravacao.txt")).left(2000)));
    // Every bimester of the synthetic year has movements: a run without records stopped at one of
    // the generator's checks, and timing it would measure nothing.
    qint64 lines = 0, bytes = 0;
    if (countRecords(in.output, &lines, &bytes) == 0)
        throw Error(QStringLiteral("the recording run wrote no record: %1")
                        .arg(readText(t.work + QStringLiteral("/gravacao.txt")).left(2000)));
}

// A generation by `tool` on a fresh copy of the scale's database, with its work timed; `extra`
// adds options (the layouts to run).
ChildRun generate(const Tools &t, const Medicao &m, int bimestre, const QString &tool, const QStringList &extra,
                  Installation *in = nullptr) {
    const Installation inst = prepareInstallation(t.work, m.cached, t.ano);
    const QString times = t.work + QStringLiteral("/tempos.txt");
    QFile::remove(times);
    ChildRun g = runChild(toolArgs(tool, inst, bimestre, t.ano) + extra + QStringList{QStringLiteral("--tempos"), times},
                          t.work + QStringLiteral("/geracao.txt"));
    if (g.exitCode != 0)
        throw Error(QStringLiteral("the generation by %1 failed (%2)").arg(tool).arg(g.exitCode));
    const QStringList work = readText(times).split(u' ');
    if (work.size() != 2)
        throw Error(QStringLiteral("the generation did not report its time in %1").arg(times));
    g.workMs = work.at(0).toDouble() / 1e6;
    g.workCpuMs = work.at(1).trimmed().toDouble() / 1e6;
    if (in)
        *in = inst;
    return g;
}

// The trial balance's own goal is judged from 2023 on, the years whose writer reads it as one layout.
bool mediBalancete(int ano) {
    return ano >= 2023;
}
const QStringList kSoBalancete{QStringLiteral("--layouts"), QStringLiteral("GeraBalancete")};

// The floor of the trial balance, what an engineer would write for its rows: the journal's lines up
// to the bimester's end read once, grouped by account and month (a consolidated run lists every
// entity, so no entity is left out), as one recorded statement for the replay.
void writeFloor(const Tools &t, Medicao &m, int bimestre) {
    m.pisoStatements = t.work + QStringLiteral("/piso-%1-e%2.bin").arg(bimestre).arg(m.escala);
    const db::RecordedStatement piso{
        QStringLiteral("SELECT L.BALCO, L.MES, SUM(L.DEBIT), SUM(L.CREDI) FROM (SELECT M.BALCO, EXTRACT(MONTH FROM"
                       " M.DATAE) AS MES, M.DEBIT, M.CREDI FROM CONDIA_TCE M WHERE M.DATAE <= :FIM) L"
                       " GROUP BY L.BALCO, L.MES"),
        {db::Value(period(bimestre, t.ano).second)}};
    QFile f(m.pisoStatements);
    if (!f.open(QIODevice::WriteOnly))
        throw Error(QStringLiteral("cannot write %1").arg(m.pisoStatements));
    db::writeStatements(f, {piso});
}

// The files of two folders byte for byte: true when both hold the same names with the same bytes.
// Read a block at a time, so that this process stays small (see countRecords).
bool sameFiles(const QString &a, const QString &b, QString *detail) {
    const QStringList nomesA = QDir(a).entryList(QDir::Files, QDir::Name), nomesB = QDir(b).entryList(QDir::Files, QDir::Name);
    if (nomesA != nomesB) {
        *detail = QStringLiteral("the files differ: %1 against %2").arg(nomesA.join(u' '), nomesB.join(u' '));
        return false;
    }
    qint64 bytes = 0;
    for (const QString &nome : nomesA) {
        QFile fa(a + u'/' + nome), fb(b + u'/' + nome);
        if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly))
            throw Error(QStringLiteral("cannot read %1").arg(nome));
        if (fa.size() != fb.size()) {
            *detail = QStringLiteral("%1: %2 bytes against %3").arg(nome).arg(fa.size()).arg(fb.size());
            return false;
        }
        while (!fa.atEnd()) {
            const QByteArray ba = fa.read(1 << 20), bb = fb.read(1 << 20);
            if (ba != bb) {
                *detail = QStringLiteral("%1 differs near byte %2").arg(nome).arg(fa.pos());
                return false;
            }
        }
        bytes += fa.size();
    }
    *detail = QStringLiteral("%1 files, %2 bytes").arg(nomesA.size()).arg(bytes);
    return true;
}

// The whole bimester generated by both builds on copies of the same database, their files compared.
void compareWithOther(const Tools &t, Medicao &m, int bimestre) {
    if (t.outroTool.isEmpty())
        return;
    Installation in;
    generate(t, m, bimestre, t.tool, {}, &in);
    const QString nossa = t.work + QStringLiteral("/saida-deste");
    QDir(nossa).removeRecursively();
    if (!QDir().rename(in.output, nossa))
        throw Error(QStringLiteral("cannot move %1").arg(in.output));
    generate(t, m, bimestre, t.outroTool, {}, &in);
    m.mesmosBytes = sameFiles(nossa, in.output, &m.comparacao);
}

// The trial balance's months read and summed alone (saldos_balancete, beside this program), on a
// fresh copy of the scale's database, for every entity (a consolidated run's list).
ChildRun saldosRun(const Tools &t, const Medicao &m, int bimestre) {
    const Installation in = prepareInstallation(t.work, m.cached, t.ano);
    QStringList entidades;
    {
        db::ConnectionSettings settings;
        settings.database = in.database;
        db::Attachment a = db::Attachment::attach(settings);
        db::Transaction tr(a, db::Transaction::Mode::ReadOnly);
        db::Statement st(tr, QStringLiteral("SELECT DISTINCT EMPRESA FROM TABEMPRESA WHERE EMPRESA IS NOT NULL"));
        st.execute();
        while (st.fetch())
            entidades << st.value(0).toString();
        tr.commit();
        a.detach();
    }
    const QString resumo = t.work + QStringLiteral("/saldos.txt");
    QFile::remove(resumo);
    ChildRun r = runChild({QCoreApplication::applicationDirPath() + QStringLiteral("/saldos_balancete"),
                           QStringLiteral("--banco"), in.database, QStringLiteral("--ano"), QString::number(t.ano),
                           QStringLiteral("--bimestre"), QString::number(bimestre), QStringLiteral("--entidades"),
                           entidades.join(u','), QStringLiteral("--resumo"), resumo},
                          t.work + QStringLiteral("/saldos-saida.txt"));
    const QStringList partes = readText(resumo).split(u' ');
    if (r.exitCode != 0 || partes.size() != 3)
        throw Error(QStringLiteral("the trial balance's reading failed (%1): %2")
                        .arg(r.exitCode)
                        .arg(readText(t.work + QStringLiteral("/saldos-saida.txt")).left(2000)));
    r.workMs = partes.at(0).toDouble() / 1e6;
    r.workCpuMs = partes.at(1).toDouble() / 1e6;
    return r;
}

// One round of one scale: the generation, the replay of every recorded selection and the replay of
// the record selections alone.
void round(const Tools &t, Medicao &m, int bimestre, int r) {
    Installation in;
    const ChildRun g = generate(t, m, bimestre, t.tool, {}, &in);
    m.written = countRecords(in.output, &m.lines, &m.bytes);
    m.toolOut = readText(t.work + QStringLiteral("/geracao.txt"));
    Resumo semNumeracao;
    const ChildRun s = replayRun(t, m, false, &m.resumoAll);
    const ChildRun s2 = replayRun(t, m, true, &semNumeracao);
    m.gen.add(g);
    m.all.add(s);
    m.records.add(s2);
    if (mediBalancete(t.ano)) {
        const ChildRun b = generate(t, m, bimestre, t.tool, kSoBalancete);
        m.balancete.add(b);
        m.saldos.add(saldosRun(t, m, bimestre));
        Resumo piso;
        m.piso.add(replayRun(t, m, false, &piso, false, m.pisoStatements));
        if (!t.outroTool.isEmpty())
            m.balanceteOutro.add(generate(t, m, bimestre, t.outroTool, kSoBalancete));
        say(QStringLiteral("round %1, %2: trial balance's months read %6 ms, its writer alone %3 ms%4, its floor %5 ms")
                .arg(r + 1)
                .arg(m.nome(), -10)
                .arg(b.workMs, 0, 'f', 0)
                .arg(t.outroTool.isEmpty() ? QString()
                                           : QStringLiteral(" (the other build's %1 ms)")
                                                 .arg(m.balanceteOutro.ms.back(), 0, 'f', 0))
                .arg(m.piso.ms.back(), 0, 'f', 0)
                .arg(m.saldos.ms.back(), 0, 'f', 0));
    }
    say(QStringLiteral("round %1, %2: work (process) ms: generation %3 (%4), all selections %5 (%6),"
                       " record selections %7 (%8)")
            .arg(r + 1)
            .arg(m.nome(), -10)
            .arg(g.workMs, 0, 'f', 0)
            .arg(g.ms, 0, 'f', 0)
            .arg(s.workMs, 0, 'f', 0)
            .arg(s.ms, 0, 'f', 0)
            .arg(s2.workMs, 0, 'f', 0)
            .arg(s2.ms, 0, 'f', 0));
}

void report(const Tools &t, const Medicao &m, int bimestre) {
    say(QString());
    say(QStringLiteral("-- %1, bimester %2").arg(m.nome()).arg(bimestre));
    int errors = 0;
    for (const QString &line : m.toolOut.split(u'\n'))
        if (line.startsWith(QStringLiteral("ERRO ")))
            ++errors;
    QString detail;
    const qint64 bound = numberingBound(m.cached, bimestre, t.ano, &detail);
    const Resumo &r = m.resumoAll;
    say(QStringLiteral("selections:        %1 statements, %2 rows, %3 values fetched").arg(r.run).arg(r.rows).arg(r.values));
    say(QStringLiteral("numbering:         %1 statements, %2 rows (at most %3: %4)")
            .arg(r.numbering)
            .arg(r.numberingRows)
            .arg(bound)
            .arg(detail));
    say(QStringLiteral("slowest selections (last round; ms, executions, text, plan):"));
    for (const QString &line : selecoesLentas(r.porTexto, m.cached, QStringLiteral("SINC_BENCH")))
        say(line);
    // The synthetic year is a year the users deliver: every record passes the writers' checks.
    say(QStringLiteral("written:           %1 records, %2 lines, %3 bytes; %4 error rows")
            .arg(m.written)
            .arg(m.lines)
            .arg(m.bytes)
            .arg(errors) +
        metas().exatamente(errors, 0));
    if (errors > 0) {
        // One line per kind of problem (its numbers left out), with how many rows name it, so that a
        // class the synthetic year lacks shows at once among thousands of rows.
        QMap<QString, QPair<int, QString>> kinds;
        static const QRegularExpression numbers(QStringLiteral("[0-9]+"));
        for (const QString &line : m.toolOut.split(u'\n'))
            if (line.startsWith(QStringLiteral("ERRO "))) {
                auto &k = kinds[QString(line).replace(numbers, QStringLiteral("#"))];
                if (k.first++ == 0)
                    k.second = line.left(200);
            }
        for (const auto &k : kinds)
            say(QStringLiteral("  %1x %2").arg(k.first, 5).arg(k.second));
    }
    say(QStringLiteral("generation:        ") + m.gen.line());
    say(QStringLiteral("per written line:  %1 us (generation), %2 us (all selections)")
            .arg(m.porLinha(m.gen).us, 0, 'f', 2)
            .arg(m.porLinha(m.all).us, 0, 'f', 2));
    // The figure the growth check compares between scales: it holds when the cost follows the work.
    say(QStringLiteral("table rows read:   %1; %2 us cpu per 1,000 (generation), %3 us (all selections)")
            .arg(m.lidasTotal())
            .arg(m.porMilLidas(m.gen).us, 0, 'f', 2)
            .arg(m.porMilLidas(m.all).us, 0, 'f', 2));
    say(QStringLiteral("all selections:    ") + m.all.line());
    say(QStringLiteral("record selections: ") + m.records.line());
    // On a shared machine the wall clock moves with the other load; processor time much less.
    const double wall = mediana(m.gen.ms) / mediana(m.all.ms), cpu = mediana(m.gen.cpuMs) / mediana(m.all.cpuMs);
    say(QStringLiteral("ratio to all selections:    %1 wall%2").arg(wall, 0, 'f', 2).arg(metas().noMaximo(wall, kRazaoMaxima)));
    say(QStringLiteral("                            %1 cpu%2").arg(cpu, 0, 'f', 2).arg(metas().noMaximo(cpu, kRazaoMaxima)));
    say(QStringLiteral("ratio to record selections: %1 wall, %2 cpu")
            .arg(mediana(m.gen.ms) / mediana(m.records.ms), 0, 'f', 2)
            .arg(mediana(m.gen.cpuMs) / mediana(m.records.cpuMs), 0, 'f', 2));
    // Not judged: the whole processes, their starts, libraries, attaches and detaches included.
    say(QStringLiteral("ratio of the processes:     %1 wall, %2 cpu (not judged)")
            .arg(mediana(m.gen.processMs) / mediana(m.all.processMs), 0, 'f', 2)
            .arg(mediana(m.gen.processCpuMs) / mediana(m.all.processCpuMs), 0, 'f', 2));
    if (mediBalancete(t.ano) && !m.balancete.ms.empty()) {
        // The trial balance's months against what an engineer would write for their rows, on the
        // same database; its whole writer (the file written too) shown beside the other build's.
        const double bw = mediana(m.saldos.ms), bc = mediana(m.saldos.cpuMs);
        const double pw = mediana(m.piso.ms), pc = mediana(m.piso.cpuMs);
        say(QStringLiteral("trial balance's writer:     ") + m.balancete.line());
        if (!m.balanceteOutro.ms.empty())
            say(QStringLiteral("  the other build's:        ") + m.balanceteOutro.line());
        say(QStringLiteral("  its months read, summed:  ") + m.saldos.line());
        say(QStringLiteral("  their floor (the lines up to the bimester's end grouped by account and month): ") +
            m.piso.line());
        say(QStringLiteral("  ratio to its floor:       %1 wall%2").arg(bw / pw, 0, 'f', 2).arg(metas().noMaximo(bw / pw, kBalanceteMaximo)));
        say(QStringLiteral("                            %1 cpu%2").arg(bc / pc, 0, 'f', 2).arg(metas().noMaximo(bc / pc, kBalanceteMaximo)));
    }
    if (!m.comparacao.isEmpty())
        say(QStringLiteral("same bytes as the other build: %1").arg(m.comparacao) +
            metas().condicao(m.mesmosBytes, QStringLiteral("every file the same")));
}

// Every selection that takes some time at the largest scale against itself at the smallest: its
// processor time per row fetched holds when it grows at most as the time per line may. A selection
// whose time grows faster than the rows it returns reads its tables once per row of another. A
// selection whose rows do not follow the data (a sum per allocation returns the same 25 rows at
// every scale while the receipts it sums grow with the scale) is measured by the table rows it
// reads instead: it holds when its time per row read and its rows read per unit of scale each grow
// within the same bound, so a selection that reads the whole year once per row of its own is still
// caught.
QString crescimentoPorSelecao(const Medicao &menor, const Medicao &maior) {
    const double dados = maior.escala / menor.escala;
    QStringList excedidas;
    for (auto it = maior.resumoAll.porTexto.cbegin(); it != maior.resumoAll.porTexto.cend(); ++it) {
        const auto pequeno = menor.resumoAll.porTexto.constFind(it.key());
        if (pequeno == menor.resumoAll.porTexto.cend() || it.value().ns < kSelecaoMedida * 1000000 ||
            it.value().linhas == 0 || pequeno.value().linhas == 0 || pequeno.value().ns == 0)
            continue;
        const qint64 cpuMaior = maior.resumoAll.cpuNs.value(it.key());
        const qint64 cpuMenor = menor.resumoAll.cpuNs.value(it.key());
        if (cpuMaior <= 0 || cpuMenor <= 0)
            continue;
        const double tempo = double(cpuMaior) / double(cpuMenor);
        const double linhas = double(it.value().linhas) / double(pequeno.value().linhas);
        const double c = tempo / linhas;
        if (c <= kCrescimentoMaximo)
            continue;
        const qint64 lidasMaior = maior.lidas.value(it.key()), lidasMenor = menor.lidas.value(it.key());
        QString porLidas;
        if (linhas * kCrescimentoMaximo < dados && lidasMaior > 0 && lidasMenor > 0) {
            const double lidas = double(lidasMaior) / double(lidasMenor);
            const double porLida = tempo / lidas, lidasPorDado = lidas / dados;
            if (porLida <= kCrescimentoMaximo && lidasPorDado <= kCrescimentoMaximo)
                continue;
            porLidas = QStringLiteral(" (rows read %1 against %2: %3x per row read, %4x per unit of scale)")
                           .arg(lidasMaior)
                           .arg(lidasMenor)
                           .arg(porLida, 0, 'f', 2)
                           .arg(lidasPorDado, 0, 'f', 2);
        }
        excedidas << QStringLiteral("  %1x, %2 ms cpu for %3 rows against %4 ms for %5%6: %7")
                         .arg(c, 0, 'f', 2)
                         .arg(cpuMaior / 1000000)
                         .arg(it.value().linhas)
                         .arg(cpuMenor / 1000000)
                         .arg(pequeno.value().linhas)
                         .arg(porLidas)
                         .arg(it.key().simplified().left(100));
    }
    return QStringLiteral("%1 over %2x").arg(excedidas.size()).arg(kCrescimentoMaximo, 0, 'f', 2) +
           metas().exatamente(excedidas.size(), 0) + (excedidas.isEmpty() ? QString() : u'\n' + excedidas.join(u'\n'));
}

// One bimester at every scale: an untimed recording run of each, then `rodadas` rounds, each running
// every scale's generation, replay of every recorded selection and replay of the record selections
// alone in turn, so that a change of the machine's load falls on all of them alike. Medians count.
void measureBimester(const Tools &t, QList<Medicao> &escalas, int bimestre, int rodadas) {
    const auto [first, last] = period(bimestre, t.ano);
    say(QString());
    say(QStringLiteral("== bimester %1 (%2 to %3)")
            .arg(bimestre)
            .arg(first.toString(Qt::ISODate), last.toString(Qt::ISODate)));
    for (Medicao &m : escalas) {
        m = Medicao{m.escala, m.cached};
        record(t, m, bimestre);
        writeFloor(t, m, bimestre);
        compareWithOther(t, m, bimestre);
    }
    const QString cargaAntes = cargaMedia();
    for (int r = 0; r < rodadas; ++r)
        for (Medicao &m : escalas)
            round(t, m, bimestre, r);
    say(QStringLiteral("load average before the rounds: %1; after: %2").arg(cargaAntes, cargaMedia()));
    // The rows each selection reads, for the whole run's growth and for the selections whose output
    // does not follow the data: one more replay of each scale, after the timed rounds.
    for (Medicao &m : escalas) {
        Resumo contagem;
        replayRun(t, m, false, &contagem, true);
        m.lidas = contagem.lidas;
    }
    for (const Medicao &m : escalas)
        report(t, m, bimestre);
    say(QString());
    const Medicao &menor = escalas.front(), &maior = escalas.back();
    say(linhaCrescimentoLidas(QStringLiteral("growth, generation:     "), menor.porMilLidas(menor.gen),
                              maior.porMilLidas(maior.gen)));
    say(linhaCrescimentoLidas(QStringLiteral("growth, all selections: "), menor.porMilLidas(menor.all),
                              maior.porMilLidas(maior.all)));
    const double lidasPorDado = menor.lidasTotal() > 0 ? double(maior.lidasTotal()) / double(menor.lidasTotal()) /
                                                             (maior.escala / menor.escala)
                                                       : 0.0;
    say(QStringLiteral("growth, rows read:      %1 table rows at %2 against %3 at %4: %5x per unit of scale")
            .arg(maior.lidasTotal())
            .arg(maior.nome())
            .arg(menor.lidasTotal())
            .arg(menor.nome())
            .arg(lidasPorDado, 0, 'f', 2) +
        metas().noMaximo(lidasPorDado, kCrescimentoMaximo));
    // Shown, not judged: the files whose lines do not follow the data make it grow with the scale.
    say(QStringLiteral("per written line:       %1 us at %2 against %3 at %4 (generation, wall)")
            .arg(maior.porLinha(maior.gen).us, 0, 'f', 1)
            .arg(maior.nome())
            .arg(menor.porLinha(menor.gen).us, 0, 'f', 1)
            .arg(menor.nome()));
    if (escalas.size() > 1)
        say(QStringLiteral("growth per row, each selection: ") + crescimentoPorSelecao(menor, maior));
    // A layout's statements are a fixed number, whatever the size of the year: a statement run once
    // per row, or per thousand of them, makes the count follow the data.
    QStringList contagens;
    for (const Medicao &m : escalas)
        contagens << QStringLiteral("%1 (numbering %2) at %3").arg(m.resumoAll.run).arg(m.resumoAll.numbering).arg(m.nome());
    say(QStringLiteral("statements:             %1").arg(contagens.join(QStringLiteral(", "))));
    say(QStringLiteral("  at %1 against %2:      %3 statements").arg(maior.nome(), menor.nome()).arg(maior.resumoAll.run) +
        metas().exatamente(maior.resumoAll.run, menor.resumoAll.run));
    say(QStringLiteral("  of which numbering:       %1").arg(maior.resumoAll.numbering) +
        metas().exatamente(maior.resumoAll.numbering, menor.resumoAll.numbering));
}

// The cached database of a scale, built by a process of its own when missing. A child started with
// posix_spawn reports as its peak memory at least this process's at the start, so this one stays
// small: it never holds a large database's pages itself while the runs are measured.
QString buildInChild(const Tools &t, const QString &cacheDir, double escala, int ano) {
    const QString pathFile = t.work + QStringLiteral("/banco.txt");
    const ChildRun r = runChild({t.self, QStringLiteral("--constroi"), QString::number(escala), QStringLiteral("--ano"),
                                 QString::number(ano), QStringLiteral("--cache"), cacheDir, QStringLiteral("--resumo"),
                                 pathFile},
                                t.work + QStringLiteral("/construcao.txt"));
    const QString out = readText(t.work + QStringLiteral("/construcao.txt")).trimmed();
    if (!out.isEmpty())
        say(out);
    if (r.exitCode != 0)
        throw Error(QStringLiteral("building the database of scale %1 failed (%2)").arg(escala).arg(r.exitCode));
    return readText(pathFile).trimmed();
}

// (child mode) Builds the cached database of one scale and year and writes its path to `pathFile`.
int build(const QString &cacheDir, double escala, int ano, const QString &pathFile) {
    const QString path = cachedDatabase(cacheDir, escala, Scale(escala), ano);
    QFile out(pathFile);
    if (!out.open(QIODevice::WriteOnly) || out.write(path.toUtf8()) < 0)
        throw Error(QStringLiteral("cannot write %1").arg(pathFile));
    return 0;
}

int measure(const QCommandLineParser &p) {
    const int rodadas = std::max(1, p.value(QStringLiteral("rodadas")).toInt());
    QList<int> bimestres;
    for (const double b : listaDeTamanhos(p.value(QStringLiteral("bimestres")), QStringLiteral("bimestres"), 1, 6, true))
        bimestres << int(b);
    bool anoOk = false;
    const int ano = p.value(QStringLiteral("ano")).toInt(&anoOk);
    if (!anoOk || ano < kFirstYear || ano > kSyntheticYear)
        throw Error(QStringLiteral("--ano takes a year from %1 to %2: %3")
                        .arg(kFirstYear)
                        .arg(kSyntheticYear)
                        .arg(p.value(QStringLiteral("ano"))));
    const QString cacheDir = p.value(QStringLiteral("cache"));
    Tools t;
    t.ano = ano;
    t.self = QCoreApplication::applicationFilePath();
    t.tool = QCoreApplication::applicationDirPath() + QStringLiteral("/../tests/tools/gerar_sinc");
    t.work = cacheDir + QStringLiteral("/run");
    QDir().mkpath(t.work);
    qputenv("FIREBIRD_LOCK", QFile::encodeName(t.work + QStringLiteral("/lock")));
    if (!QFileInfo(t.tool).isExecutable())
        throw Error(QStringLiteral("the test tool is not built: %1").arg(t.tool));
    t.outroTool = p.value(QStringLiteral("outro-gerador"));
    if (!t.outroTool.isEmpty() && !QFileInfo(t.outroTool).isExecutable())
        throw Error(QStringLiteral("--outro-gerador is no program: %1").arg(t.outroTool));

    say(QStringLiteral("cores (nproc):     %1").arg(QThread::idealThreadCount()));
    say(QStringLiteral("run:               %1 of %2")
            .arg(byGroup(ano) ? QStringLiteral("group 1") : QStringLiteral("consolidated"))
            .arg(ano));
    QList<Medicao> escalas;
    for (const double escala : listaDeTamanhos(p.value(QStringLiteral("escalas")), QStringLiteral("escalas"), 0.001, 100, false)) {
        const Scale s(escala);
        say(QStringLiteral("scale %1 %2 commitments, %3 remainders, %4 revenue entries, %5 journal lines")
                .arg(QString::number(escala) + u':', -12)
                .arg(s.commitments)
                .arg(s.remainders)
                .arg(s.revenue)
                .arg(s.journal));
        Medicao m;
        m.escala = escala;
        m.cached = buildInChild(t, cacheDir, escala, ano);
        escalas << m;
    }
    for (const int b : bimestres)
        measureBimester(t, escalas, b, rodadas);
    return 0;
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral("SINC generations against their selections alone."));
    p.addHelpOption();
    p.addOptions({
        {QStringLiteral("ano"), QStringLiteral("Fiscal year of the generation, 2021 to 2025."), QStringLiteral("year"),
         QString::number(kSyntheticYear)},
        {QStringList{QStringLiteral("escalas"), QStringLiteral("escala")},
         QStringLiteral("Sizes of the database, one measurement each (1 = 200,000 commitments)."),
         QStringLiteral("s,s,..."), QStringLiteral("1")},
        {QStringLiteral("rodadas"), QStringLiteral("Timed rounds (medians count)."), QStringLiteral("n"),
         QStringLiteral("5")},
        {QStringLiteral("bimestres"), QStringLiteral("Bimesters generated, in turn."), QStringLiteral("list"),
         QStringLiteral("6,1")},
        {QStringLiteral("outro-gerador"),
         QStringLiteral("Another build's tests/tools/gerar_sinc (main's): its files are compared with this build's"
                        " byte for byte and its trial balance timed beside this one's."),
         QStringLiteral("file")},
        {QStringLiteral("cache"), QStringLiteral("Folder of the built databases and the runs."),
         QStringLiteral("dir"), QDir::tempPath() + QStringLiteral("/vesko-sinc-bench")},
        {QStringLiteral("reproduz"), QStringLiteral("(internal) replay the recorded statements."),
         QStringLiteral("file")},
        {QStringLiteral("banco"), QStringLiteral("(internal) database of the replay."), QStringLiteral("file")},
        {QStringLiteral("resumo"), QStringLiteral("(internal) where the replay writes its counts."),
         QStringLiteral("file")},
        {QStringLiteral("sem-numeracao"), QStringLiteral("(internal) replay leaves the numbering statements out.")},
        {QStringLiteral("conta-leituras"),
         QStringLiteral("(internal) replay notes the rows each statement reads.")},
        {QStringLiteral("constroi"), QStringLiteral("(internal) build the database of one scale."), QStringLiteral("s")},
    });
    p.process(app);
    try {
        if (p.isSet(QStringLiteral("reproduz")))
            return replay(p.value(QStringLiteral("reproduz")), p.value(QStringLiteral("banco")),
                          p.value(QStringLiteral("resumo")), p.isSet(QStringLiteral("sem-numeracao")),
                          p.isSet(QStringLiteral("conta-leituras")));
        if (p.isSet(QStringLiteral("constroi")))
            return build(p.value(QStringLiteral("cache")), p.value(QStringLiteral("constroi")).toDouble(),
                         p.value(QStringLiteral("ano")).toInt(), p.value(QStringLiteral("resumo")));
        const int rc = measure(p);
        metas().fecha();
        return rc;
    } catch (const Error &e) {
        std::fprintf(stderr, "sinc_bench: %s\n", qPrintable(e.message()));
        return 1;
    }
}
