"""Runs our benchmarks and the generic C tools on the same documents and prints the table.

compare.py BUILD REPETITIONS [ROUNDS] -- called by run.sh after the build.

Ours: CPU time per document from bench_pipeline and bench_danfe (medians of REPETITIONS), and the
invoice list of bench_lista on 100 000 invoices (wall time from the window's start to the first rows
painted, and the process memory then; one run in a process of its own, as its figures need).
Peers: libxmlsec1 + libxml2 with the key and the schema loaded once (bench/peers/peer.c, median of
many rounds), and the xmlsec1 and xmllint commands as whole processes (median CPU time of user and
system over several runs, taking turns), beside `fxnfe validate` as a whole process.
All of it is measured ROUNDS times (3), and each figure is the median of its rounds.
"""

import json
import os
import re
import resource
import statistics
import subprocess
import sys
import tempfile

BUILD, REPS = sys.argv[1], int(sys.argv[2])
ROUNDS = int(sys.argv[3]) if len(sys.argv) > 3 else 3
BIN = os.path.join(BUILD, "bin")
PKI = os.path.join(BUILD, "pki")
ENV = dict(os.environ, LC_ALL="C.UTF-8", QT_QPA_PLATFORM="offscreen")

TEMPLATE = (
    '<Signature xmlns="http://www.w3.org/2000/09/xmldsig#"><SignedInfo>'
    '<CanonicalizationMethod Algorithm="http://www.w3.org/TR/2001/REC-xml-c14n-20010315"/>'
    '<SignatureMethod Algorithm="http://www.w3.org/2000/09/xmldsig#rsa-sha1"/>'
    '<Reference URI="#{id}"><Transforms>'
    '<Transform Algorithm="http://www.w3.org/2000/09/xmldsig#enveloped-signature"/>'
    '<Transform Algorithm="http://www.w3.org/TR/2001/REC-xml-c14n-20010315"/></Transforms>'
    '<DigestMethod Algorithm="http://www.w3.org/2000/09/xmldsig#sha1"/><DigestValue/>'
    "</Reference></SignedInfo><SignatureValue/><KeyInfo><X509Data><X509Certificate/>"
    "</X509Data></KeyInfo></Signature>"
)


def google_benchmark(program, pattern):
    """Median CPU milliseconds of each benchmark of `program` matching `pattern`."""
    out = subprocess.run(
        [os.path.join(BIN, program), "--benchmark_filter=" + pattern,
         "--benchmark_repetitions=%d" % REPS, "--benchmark_report_aggregates_only=true",
         "--benchmark_format=json"],
        env=ENV, check=True, capture_output=True, text=True).stdout
    result = {}
    for b in json.loads(out)["benchmarks"]:
        # One repetition gives no aggregates: the one run is the figure.
        if b.get("aggregate_name") == "median" or (REPS < 2 and b["run_type"] == "iteration"):
            scale = {"ms": 1.0, "us": 1e-3, "ns": 1e-6, "s": 1e3}[b["time_unit"]]
            result[b["run_name"]] = b["cpu_time"] * scale
    return result


def process_cpu_ms(command):
    """CPU milliseconds (user + system) of one whole process, its start-up included."""
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    done = subprocess.run(command, env=ENV, capture_output=True)
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    if done.returncode != 0:
        sys.exit("%s failed:\n%s%s" % (" ".join(command), done.stdout.decode(),
                                       done.stderr.decode()))
    return (after.ru_utime - before.ru_utime + after.ru_stime - before.ru_stime) * 1e3


def processes_ms(commands, runs):
    """Median CPU milliseconds of each command as a whole process. The commands take turns, so
    that a slow spell of the machine falls on all of them alike."""
    times = [[] for _ in commands]
    for _ in range(runs):
        for i, command in enumerate(commands):
            times[i].append(process_cpu_ms(command))
    return [statistics.median(t) for t in times]


def invoice_list():
    """bench_lista's BM_Lista: milliseconds from start to rows, and megabytes resident then."""
    env = dict(ENV, LC_ALL="pt_BR.UTF-8")
    out = subprocess.run(
        [os.path.join(BIN, "bench_lista"), "--benchmark_filter=BM_Lista/",
         "--benchmark_format=json"], env=env, check=True, capture_output=True, text=True).stdout
    b = json.loads(out)["benchmarks"][0]
    return b["start_to_rows_ms"], b["rss_mb"]


# The goals: at most this figure, or below the peer's (ratio under 1).
def at_most(limit):
    return ("<= %g" % limit, lambda mine, theirs: mine <= limit)


BELOW_PEER = ("below the peer", lambda mine, theirs: mine < theirs)


def measure(docs, schema, password):
    """One round of every figure, by name."""
    figures = google_benchmark("bench_danfe", "BM_DanfePdf")
    ours = google_benchmark("bench_pipeline", ".")
    for items in (10, 990):
        plain = os.path.join(docs, "nfe-%d.xml" % items)
        signed = os.path.join(docs, "nfe-%d-assinada.xml" % items)
        rounds = "200" if items == 10 else "21"
        peer = dict(line.split() for line in subprocess.run(
            [os.path.join(BUILD, "bench-peers", "peer"), schema, os.path.join(PKI, "demo.pfx"),
             os.path.join(PKI, "pfx-password"), plain, signed, rounds],
            check=True, capture_output=True, text=True).stdout.splitlines())
        template = os.path.join(docs, "nfe-%d-modelo.xml" % items)
        (figures["xmlsec1/%d" % items], figures["xmllint/%d" % items],
         figures["fxnfe/%d" % items]) = processes_ms([
             ["xmlsec1", "--sign", "--pkcs12", os.path.join(PKI, "demo.pfx"), "--pwd", password,
              "--id-attr:Id", "http://www.portalfiscal.inf.br/nfe:infNFe",
              "--output", os.devnull, template],
             ["xmllint", "--noout", "--nonet", "--schema", schema, signed],
             [os.path.join(BIN, "fxnfe"), "validate", signed]], 9)
        for step in ("Escrever", "Assinar", "Validar", "EscreverAssinarValidar"):
            figures["%s/%d" % (step, items)] = ours["BM_%s/%d" % (step, items)]
        figures["peer-sign/%d" % items] = float(peer["sign"])
        figures["peer-validate/%d" % items] = float(peer["validate"])
    figures["lista"], figures["lista-mb"] = invoice_list()
    return figures


def main():
    docs = tempfile.mkdtemp(prefix="trevix-peers-")
    subprocess.run([os.path.join(BIN, "bench_pipeline"), "--write-documents", docs],
                   env=ENV, check=True)
    schema = open(os.path.join(docs, "schema.txt")).read().strip()
    password = open(os.path.join(PKI, "pfx-password")).read().strip()
    for items in (10, 990):
        plain = os.path.join(docs, "nfe-%d.xml" % items)
        ident = re.search(rb'Id="(NFe[0-9]+)"', open(plain, "rb").read()).group(1).decode()
        with open(plain) as f, open(os.path.join(docs, "nfe-%d-modelo.xml" % items), "w") as t:
            t.write(f.read().replace("</NFe>", TEMPLATE.format(id=ident) + "</NFe>"))

    # Whole rounds, each figure the median of its rounds: a slow spell of a shared machine then
    # spoils one round of a figure, not the figure.
    measured = [measure(docs, schema, password) for _ in range(ROUNDS)]
    f = {name: statistics.median(m[name] for m in measured) for name in measured[0]}

    rows = []
    for items in (10, 990):
        peer_sign, peer_validate = f["peer-sign/%d" % items], f["peer-validate/%d" % items]
        rows += [
            ("write, %d items" % items, f["Escrever/%d" % items], None, None, None),
            ("sign, %d items" % items, f["Assinar/%d" % items], peer_sign,
             "libxmlsec1 (marginal)", BELOW_PEER if items == 990 else None),
            ("validate, %d items" % items, f["Validar/%d" % items], peer_validate,
             "libxml2 (marginal)", BELOW_PEER if items == 990 else None),
            ("write + sign + validate, %d items" % items, f["EscreverAssinarValidar/%d" % items],
             peer_sign + peer_validate, "libxmlsec1 + libxml2 (sign + validate)",
             at_most(2 if items == 10 else 60)),
            ("sign, %d items, whole process" % items, None, f["xmlsec1/%d" % items],
             "xmlsec1 --sign", None),
            ("fxnfe validate, %d items, whole process" % items, f["fxnfe/%d" % items],
             f["xmllint/%d" % items], "xmllint --schema", at_most(30) if items == 10 else None),
        ]
    for items, limit in ((10, 10), (990, 200)):
        rows.append(("DANFE PDF, %d items" % items, f["BM_DanfePdf/%d" % items], None, None,
                     at_most(limit)))
    rows += [
        ("invoice list, 100 000 invoices: start to rows shown (wall)", f["lista"], None, None,
         at_most(500)),
        ("invoice list, 100 000 invoices: memory then (MB)", f["lista-mb"], None, None,
         at_most(100)),
    ]

    print("\nCPU time per document, milliseconds (medians of %d rounds), unless the row says"
          " otherwise; ratio = ours / peer\n" % ROUNDS)
    print("| work | ours | peer | peer's figure | ratio | goal | met |")
    print("|---|---:|---|---:|---:|---|---|")
    for work, mine, theirs, who, goal in rows:
        cell = lambda v: "-" if v is None else "%.2f" % v
        ratio = "-" if mine is None or theirs is None else "%.2f" % (mine / theirs)
        met = "-" if goal is None else ("yes" if goal[1](mine, theirs) else "no")
        print("| %s | %s | %s | %s | %s | %s | %s |" % (
            work, cell(mine), who or "-", cell(theirs), ratio, goal[0] if goal else "-", met))
    print("\ndocuments: %s" % docs)


main()
