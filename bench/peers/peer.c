/* The marginal cost of libxmlsec1 and libxml2 on our documents: the key and the schema are loaded
 * once, then each operation is repeated and its median CPU time per document printed.
 *
 *   peer SCHEMA.xsd KEY.pfx PASSWORD-FILE DOCUMENT.xml SIGNED.xml ROUNDS
 *
 * sign: parse the unsigned document, add the XML-DSig template the NF-e layout asks for (enveloped,
 * inclusive C14N, RSA-SHA1, SHA-1, the certificate in KeyInfo), sign infNFe, serialise.
 * validate: parse the signed document and validate it against the schema.
 * Prints "sign <ms>" and "validate <ms>". */
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlschemas.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <xmlsec/crypto.h>
#include <xmlsec/templates.h>
#include <xmlsec/xmldsig.h>
#include <xmlsec/xmlsec.h>
#include <xmlsec/xmltree.h>

/* Reads a whole file into a new buffer. size leaves out the added zero: a 5-byte file takes 6
   bytes and reports 5. Any failure ends the program with status 2. */
static char *slurp(const char *path, int *size) {
    FILE *f = fopen(path, "rb");
    if (!f) {
        fprintf(stderr, "cannot read %s\n", path);
        exit(2);
    }
    fseek(f, 0, SEEK_END);
    long n = ftell(f);
    fseek(f, 0, SEEK_SET);
    char *data = malloc((size_t)n + 1);
    if (!data || fread(data, 1, (size_t)n, f) != (size_t)n) {
        fprintf(stderr, "cannot read %s\n", path);
        exit(2);
    }
    /* The zero lets the password be used as a C string; the documents are passed on with their
       size. */
    data[n] = 0;
    fclose(f);
    *size = (int)n;
    return data;
}

/* CPU time of the process, so time spent waiting or given to other programs is not counted. 2 s
   and 500000 ns give 2000.5. */
static double cpuMs(void) {
    struct timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

/* Compares instead of subtracting: a difference such as 1.2 - 1.5 would become 0 as an int and
   leave the times unsorted. */
static int compare(const void *a, const void *b) {
    double x = *(const double *)a, y = *(const double *)b;
    return x < y ? -1 : x > y;
}

/* Does not return, so callers go on without a check of their own. Status 1 means a failed
   operation, 2 a bad call or an unreadable file. */
static void fail(const char *what) {
    fprintf(stderr, "peer: %s failed\n", what);
    exit(1);
}

/* Parses the text again on each call because signing changes the tree; every round therefore
   starts from the same unsigned document. */
static void sign(const char *text, int size, xmlSecKeyPtr key) {
    xmlDocPtr doc = xmlReadMemory(text, size, NULL, NULL, XML_PARSE_NONET);
    if (!doc)
        fail("parse");
    xmlNodePtr root = xmlDocGetRootElement(doc);
    xmlNodePtr inf = xmlSecFindNode(root, BAD_CAST "infNFe", BAD_CAST "http://www.portalfiscal.inf.br/nfe");
    if (!inf)
        fail("infNFe");
    xmlChar *id = xmlGetProp(inf, BAD_CAST "Id");
    const xmlChar *ids[] = {BAD_CAST "Id", NULL};
    /* Without a DTD or this registration libxml2 does not treat Id as an XML ID, and the "#..."
       reference below would find no element. */
    xmlSecAddIDs(doc, inf, ids);
    xmlChar uri[128];
    snprintf((char *)uri, sizeof uri, "#%s", (const char *)id);
    xmlFree(id);
    xmlNodePtr sig = xmlSecTmplSignatureCreate(doc, xmlSecTransformInclC14NId, xmlSecTransformRsaSha1Id, NULL);
    /* The signature becomes the last child of the root, a sibling of infNFe and not part of it. */
    xmlAddChild(root, sig);
    xmlNodePtr ref = xmlSecTmplSignatureAddReference(sig, xmlSecTransformSha1Id, NULL, uri, NULL);
    /* Transforms run in the order they are added: the signature is taken out first, then the rest
       is canonicalised. */
    xmlSecTmplReferenceAddTransform(ref, xmlSecTransformEnvelopedId);
    xmlSecTmplReferenceAddTransform(ref, xmlSecTransformInclC14NId);
    /* Adds only an empty certificate node; signing fills it from the certificate that came with
       the key. */
    xmlSecTmplX509DataAddCertificate(xmlSecTmplKeyInfoAddX509Data(xmlSecTmplSignatureEnsureKeyInfo(sig, NULL)));
    xmlSecDSigCtxPtr ctx = xmlSecDSigCtxCreate(NULL);
    /* The context destroys its signKey along with itself, so it gets a copy and the caller's key
       survives for the next round. */
    ctx->signKey = xmlSecKeyDuplicate(key);
    if (xmlSecDSigCtxSign(ctx, sig) < 0)
        fail("sign");
    xmlSecDSigCtxDestroy(ctx);
    xmlChar *out = NULL;
    int outSize = 0;
    /* The output is thrown away; it is produced so that serialising counts in the time. */
    xmlDocDumpMemory(doc, &out, &outSize);
    xmlFree(out);
    xmlFreeDoc(doc);
}

/* The parsed schema is shared by all rounds, while the validation context is new for each
   document. This checks structure only, not the signature's value. */
static void validate(const char *text, int size, xmlSchemaPtr schema) {
    xmlDocPtr doc = xmlReadMemory(text, size, NULL, NULL, XML_PARSE_NONET);
    if (!doc)
        fail("parse");
    xmlSchemaValidCtxtPtr v = xmlSchemaNewValidCtxt(schema);
    /* 0 means valid; a positive result is a validation error and a negative one an internal error,
       and both end the run. */
    if (xmlSchemaValidateDoc(v, doc) != 0)
        fail("validate");
    xmlSchemaFreeValidCtxt(v);
    xmlFreeDoc(doc);
}

int main(int argc, char **argv) {
    if (argc != 7) {
        fprintf(stderr, "usage: peer SCHEMA KEY.pfx PASSWORD-FILE DOCUMENT SIGNED ROUNDS\n");
        return 2;
    }
    /* Text that is not a number gives 0 in atoi and, like a negative count, becomes 1, so there is
       at least one time to take the median of. */
    const int rounds = atoi(argv[6]) > 0 ? atoi(argv[6]) : 1;
    xmlInitParser();
    if (xmlSecInit() < 0 || xmlSecCryptoAppInit(NULL) < 0 || xmlSecCryptoInit() < 0)
        fail("xmlsec init");
    int n;
    char *password = slurp(argv[3], &n);
    /* Cuts at the first CR or LF, so a password file ending in a newline still gives the bare
       password. */
    password[strcspn(password, "\r\n")] = 0;
    xmlSecKeyPtr key = xmlSecCryptoAppKeyLoad(argv[2], xmlSecKeyDataFormatPkcs12, password, NULL, NULL);
    if (!key)
        fail("key");
    xmlSchemaParserCtxtPtr p = xmlSchemaNewParserCtxt(argv[1]);
    xmlSchemaPtr schema = xmlSchemaParse(p);
    xmlSchemaFreeParserCtxt(p);
    if (!schema)
        fail("schema");
    int docSize, signedSize;
    char *doc = slurp(argv[4], &docSize);
    char *signedDoc = slurp(argv[5], &signedSize);

    /* Used by both steps: each one overwrites all the entries before sorting them. */
    double *times = malloc(sizeof(double) * (size_t)rounds);
    for (int step = 0; step < 2; ++step) {
        /* Warm up once, then time each round on its own. */
        step == 0 ? sign(doc, docSize, key) : validate(signedDoc, signedSize, schema);
        for (int i = 0; i < rounds; ++i) {
            const double start = cpuMs();
            step == 0 ? sign(doc, docSize, key) : validate(signedDoc, signedSize, schema);
            times[i] = cpuMs() - start;
        }
        qsort(times, (size_t)rounds, sizeof(double), compare);
        /* The middle of the sorted times: index 2 for 5 rounds, and for 4 rounds also index 2, the
           upper of the two middle values. */
        printf("%s %.3f\n", step == 0 ? "sign" : "validate", times[rounds / 2]);
    }
    free(times);
    /* The schema and the key are released while their libraries are still up, then xmlsec shuts
       down in the reverse order of its start. */
    xmlSchemaFree(schema);
    xmlSecKeyDestroy(key);
    xmlSecCryptoShutdown();
    xmlSecCryptoAppShutdown();
    xmlSecShutdown();
    return 0;
}
