-- The part of the ERP database that Trevix reads and writes: tables, the receivables view, the message sequence
-- and the ERP's cancellation function. In production the ERP owns all of this; here it exists so that tests and
-- the demo run against the same shapes. Runs once on an empty database (psql -f or a single libpq call).
--
-- Conventions of the ERP kept here: every column carries its table's prefix (so joins need no qualifiers), flags are
-- single letters ('S'/'N'), money and rates are numeric(14,4), municipality codes are the IBGE codes, and the ERP
-- writes 0 or null for "none" in optional references to other invoices.

set client_min_messages = warning;

create schema if not exists sd;

-- ---------------------------------------------------------------------------------------------------------------
-- Geography and code lists
-- ---------------------------------------------------------------------------------------------------------------

-- States (UF) with their IBGE codes; 'EX' stands for abroad.
create table uf (
    ufsigla   char(2)     primary key,
    ufdes     varchar(60) not null,
    ufcodibge integer     not null
);

-- Municipalities; muncod is the IBGE code, 9999999 is "EXTERIOR".
create table mun (
    muncod      integer     primary key,
    mundes      varchar(60) not null,
    munufsigla  char(2)     not null references uf,
    muncodibge  integer     not null
);

-- Countries with the central bank's country code that NF-e uses (1058 = Brasil).
create table pais (
    paiscod     integer     primary key,
    paisdes     varchar(60) not null,
    paiscodibge integer     not null
);

-- Tax regimes of the companies: 1 and 2 normal regime, 3 Simples Nacional.
create table regtrib (
    regtribcod integer     primary key,
    regtribdes varchar(60) not null
);

-- ---------------------------------------------------------------------------------------------------------------
-- Parties
-- ---------------------------------------------------------------------------------------------------------------

-- Parties: companies of the group, clients, suppliers, employees, sales representatives, carriers and drivers.
create table par (
    parcod        integer      primary key,
    pardes        varchar(120) not null,
    parfan        varchar(120),
    parcnpjcpf    varchar(18),
    parierg       varchar(20),
    paremail      varchar(254),
    pardddfone    varchar(4),
    parfone       varchar(20),
    parcep        varchar(10),
    parrua        varchar(120),
    parnro        varchar(10),
    parbai        varchar(60),
    parmuncod     integer      references mun,
    parpaiscod    integer      references pais,
    parcontricms  char(1),     -- 'S' contributor, 'N' non-contributor, 'I' exempt from state registration
    parconsfinal  char(1),     -- 'S' final consumer
    parsit        char(1)      not null default 'A' -- 'A' active, 'I' inactive
);

-- Client data of a party: delivery municipality and SUFRAMA registration.
create table cli (
    cliparcod    integer    primary key references par,
    climuncodent integer    not null references mun,
    clisuframa   varchar(9),
    clilimite    numeric(14,4)
);

-- Delivery addresses of clients, chosen on sales orders.
create table cliend (
    cliendcod       integer      primary key,
    cliendcliparcod integer      not null references cli,
    cliendrua       varchar(120),
    cliendnro       varchar(10),
    cliendbai       varchar(60),
    cliendcep       varchar(10),
    cliendmuncod    integer      references mun
);

-- Companies of the group that issue invoices: tax regime, accountant's CNPJ, CNPJ allowed to download the XML.
create table emp (
    empparcod     integer     primary key references par,
    empregtribcod integer     not null references regtrib,
    emp_cont_cnpj varchar(18),
    empcnpjauth   varchar(18)
);

-- Sales representatives (RCA); rcaav 'S' receives internal messages about authorised invoices.
create table rca (
    rcaparcod     integer primary key references par,
    rcaav         char(1) not null default 'N',
    rcacomissao   numeric(14,4)
);

-- Special privileges granted to employees, by action name (e.g. PERMITIR_CANCELAR_NF).
create table privesp (
    privespusucod integer     not null references par,
    privespacao   varchar(60) not null,
    primary key (privespusucod, privespacao)
);

-- ---------------------------------------------------------------------------------------------------------------
-- Per-company settings of Trevix
-- ---------------------------------------------------------------------------------------------------------------

-- NF-e, certificate and DANFE settings of a company (one row per issuing company).
create table cert (
    certempparcod         integer       primary key references par,
    certnumserie          varchar(50),
    certnfepastaxml       varchar(120),
    certnfepastapdf       varchar(120),
    certnfeambiente       integer,      -- 1 production, 2 homologation
    certlogo              varchar(120),
    certnfessltype        varchar(80),
    certnfesslcryptlib    varchar(80),
    certnfesslhttplib     varchar(80),
    certnfessllib         varchar(80),
    certnfesslxmlsignlib  varchar(80),
    certnfecodref         char(1),      -- 'C' product code, 'R' reference
    certnfetipodanfe      char(1),      -- 'R' portrait, 'P' landscape
    certnfeorditem        char(1),      -- 'L' entry order, 'C' code/reference, 'N' name
    certnfemargemdireita  numeric(14,4),
    certnfemargemesquerda numeric(14,4),
    certnfemargeminferior numeric(14,4),
    certnfemargemsuperior numeric(14,4),
    certnfefonte          char(80),
    certnfefontetamanho   numeric(14,4),
    certposicaologo       char(1),      -- 'L' side, 'S' top
    certnfetipoemissao    char(20),
    certnfenovaescala     integer
);

-- E-mail settings of a company and its item options for NF-e (one row per issuing company).
create table conf (
    confempparcod                 integer      primary key references par,
    conf_email_text               text,
    conf_email_smtp               varchar(254),
    conf_email_porta_smtp         integer,
    conf_email_usuario            varchar(254),
    conf_email_nome               varchar(254),
    conf_email_email              varchar(254),
    conf_email_senha              varchar(254),
    conf_email_usa_aut            char(1),     -- 'S' STARTTLS
    conf_email_usa_ssl            char(1),     -- 'S' implicit SSL
    conf_email_titulo             varchar(254),
    conf_envia_email_copy_empresa char(1),
    confnfenviaeanprincipal       char(1),     -- 'S' the principal unit's barcode goes into cEAN
    confenviarcodbarsefaz         char(1),     -- 'N' never send barcodes ("SEM GTIN")
    confimprdescnf                char(1)      -- 'S' show table price and discount on the invoice
);

-- ---------------------------------------------------------------------------------------------------------------
-- Products and stock
-- ---------------------------------------------------------------------------------------------------------------

-- Products with their fiscal classification (NCM, CEST); prouvenf 'P' invoices in the principal unit.
create table pro (
    procod   integer      primary key,
    prodes   varchar(120) not null,
    proref   varchar(30),
    proncm   varchar(8),
    procest  varchar(7),
    prouvenf char(1)      not null default 'V'
);

-- Units of a product (uvetipo 'P' principal, 'V' sale unit) with barcode, weights (kg) and dimensions (m).
create table uve (
    uvecod          integer      primary key,
    uveprocod       integer      not null references pro,
    uvetipo         char(1)      not null,
    uvesigla        varchar(6)   not null,
    uvedes          varchar(60)  not null,
    uvefator        numeric(14,4) not null default 1,
    uvecodbar       varchar(14),
    uvepesoliq      numeric(14,4),
    uvepesobruto    numeric(14,4),
    uvelargura      numeric(14,4),
    uvealtura       numeric(14,4),
    uveprofundidade numeric(14,4)
);
create unique index uve_principal on uve (uveprocod) where uvetipo = 'P';

-- Stock of a product per company, with the last purchase's value and ICMS-ST credit percentage.
create table est (
    estprocod              integer       not null references pro,
    estempparcod           integer       not null references par,
    estqtde                numeric(14,4) not null default 0,
    estvlnfultentr         numeric(14,4),
    estperccredicmsultentr numeric(14,4),
    primary key (estprocod, estempparcod)
);

-- Manufacturing lots of a product.
create table lote (
    lotecod      integer     primary key,
    loteprocod   integer     not null references pro,
    lotepartida  varchar(20) not null,
    lotedtfab    date,
    lotedtvenc   date
);

-- ---------------------------------------------------------------------------------------------------------------
-- Operations, collection types, orders, loads, vehicles
-- ---------------------------------------------------------------------------------------------------------------

-- Fiscal operations: type (TF transfer, DF return to supplier, IC complement, SR/AR shipments ...), nature
-- ('E' entry, 'S' exit) and status ('C' and 'GC' are in use).
create table opnf (
    opnfcod      integer     primary key,
    opnfdes      varchar(60) not null,
    opnftopnfcod char(2)     not null,
    opnfnat      char(1)     not null,
    opnfsta      varchar(2)  not null
);

-- Collection (billing) types; tctipo is the payment kind (DINHEIRO, CARTAO_CREDITO, BOLETO, PIX ...).
create table tc (
    tccod  integer     primary key,
    tcdes  varchar(60) not null,
    tctipo varchar(30) not null
);

-- Sales orders: the client's own order number and the delivery address.
create table pv (
    pvcod       integer     primary key,
    pvparcod    integer     references par,
    pvdt        date,
    pvpedcli    varchar(20),
    pvcliendcod integer     references cliend
);

-- Vehicles of the fleet: plate, plate's state and the carrier registration (RNTC).
create table vei (
    veicod     integer     primary key,
    veides     varchar(60),
    veiplaca   varchar(8),
    veiufplaca char(2),
    vei_rntc   varchar(20)
);

-- Loads (carregamentos): invoices shipped together on one vehicle.
create table car (
    carcod      integer     primary key,
    carnum      varchar(20) not null,
    cardt       date,
    carveicod   integer     references vei,
    carmotparcod integer    references par
);

-- ---------------------------------------------------------------------------------------------------------------
-- Invoices
-- ---------------------------------------------------------------------------------------------------------------

-- Invoice headers of every model and origin ('P' own issue, 'E' a third party's invoice entered); nfsta is the
-- ERP's own status ('SA' posted, 'NA' not yet posted, 'EX' undone/cancelled).
create table nf (
    nfcod             integer       primary key,
    nfempparcod       integer       not null references par,
    nfnum             integer       not null,
    nfserie           varchar(4)    not null,
    nfmodelo          varchar(10)   not null,
    nftipoemissao     char(1)       not null,
    nfdtemi           date          not null,
    nfdtsai           date,
    nfhrsai           time,
    nfopnfcod         integer       not null references opnf,
    nfparcod          integer       not null references par,
    nfrcaparcod       integer       references par,
    nfpvcod           integer       references pv,
    nfcarcod          integer       references car,
    nftccod           integer       references tc,
    nfvl              numeric(14,4) not null default 0,
    nfvlpro           numeric(14,4),
    nfsta             char(2)       not null default 'NA',
    nfobs             text,
    nfdevolnfcod      integer,      -- invoice this one returns (0 or null: none)
    nfdevolnum        integer,
    nfdevolserie      varchar(4),
    nfrefnfcod        integer,      -- invoice this one refers to, e.g. a complement (0 or null: none)
    nfctecod          integer,
    nftipofrete       varchar(2),   -- 'C' paid by issuer, 'F' by recipient, or the NF-e code 2..9
    nftranspcod       integer       references par,
    nfmotparcod       integer       references par,
    nfveicod          integer       references vei,
    nfpesobruto       numeric(14,4),
    nfpesoliq         numeric(14,4),
    nfvol             numeric(14,4),
    nfnumvol          numeric(14,4),
    nfespecievolume   varchar(60),
    nfnumeracaovolume varchar(60),
    nfibsvlmun        numeric(14,4),
    nfibsvluf         numeric(14,4),
    nfcbsvl           numeric(14,4)
);
create index nf_lista on nf (nfempparcod, nfmodelo, nftipoemissao, nfdtemi);
create index nf_num on nf (nfnum);
create index nf_devol on nf (nfdevolnfcod) where nfdevolnfcod > 0;

-- NF-e state of an invoice (one row per nf row): situation, key, stored XML, SEFAZ protocols, cancellation request.
create table nfe (
    nfenfcod              integer      primary key references nf on delete cascade,
    nfesituacao           varchar(20),
    nfechave              varchar(254),
    nfe_xml_id            varchar(254),
    nfe_texto_xml         text,
    nfe_danfe             char(1),
    nfe_infprot_id        varchar(254),
    nfe_infprot_nprot     varchar(50),
    nfe_infprot_dhrecbto  timestamp,
    nfe_infprot_msg       varchar(254),
    nfe_infprot_tpamb     integer,
    nfe_infprot_veraplic  varchar(50),
    nfe_infprot_digval    varchar(50),
    nfe_infprot_cstat     integer,
    nfe_infprot_recibo    varchar(50),
    nfe_infcanc_nprot     varchar(50),
    nfe_infcanc_dhrecbto  timestamp,
    nfe_infcanc_msg       varchar(254),
    nfe_infcanc_xml       text,
    nfe_infdeneg_nprot    varchar(50),
    nfe_infdeneg_dhrecbto timestamp,
    nfe_infdeneg_msg      varchar(254),
    nfe_infinut_nprot     varchar(50),
    nfe_infinut_dhrecbto  timestamp,
    nfe_infinut_msg       varchar(254),
    nfecancusuparcod      integer      references par,
    nfecancdthorario      timestamp,
    nfecancmotivo         char(254)
);
-- The invoice list's situation filter, as the list writes it: an index on the expression gives the planner its
-- statistics (without them it expects a handful of rows and reads nfe once per invoice) and serves the narrow
-- filters (cancelled only, denied only).
create index nfe_situacao_lista on nfe ((case when nfesituacao is null or trim(nfesituacao)='' then 'NAO_ENVIADO'
                                              else nfesituacao end));

-- Invoice items with every tax the ERP computed (ICMS, FCP, ST, IPI, PIS/COFINS, import, DIFAL, IBS/CBS).
-- Each item has a sale unit ('V': nfiuve*, nfiqtde, nfivlunit) and the product's principal unit ('P': nfipuve*,
-- nfipqtde, nfipvlunit); nfiuvenf says which one the invoice shows.
create table nfi (
    nfinfcod               integer       not null references nf on delete cascade,
    nfiseq                 integer       not null,
    nfinfempparcod         integer       not null references par,
    nfiprocod              integer       not null references pro,
    nfipedcli              integer,
    nfiuvenf               char(1),
    nfiuvecod              integer       references uve,
    nfiuveun               varchar(6),
    nfiqtde                numeric(14,4),
    nfivlunit              numeric(14,4),
    nfipuvecod             integer       references uve,
    nfipuveun              varchar(6),
    nfipqtde               numeric(14,4),
    nfipvlunit             numeric(14,4),
    nfivltabunit           numeric(14,4),
    nfivl                  numeric(14,4),
    nfivldesc              numeric(14,4),
    nfivloutrasdesp        numeric(14,4),
    nfivlfrete             numeric(14,4),
    nfivlseguro            numeric(14,4),
    nficfopcod             varchar(4),
    nficstcod              varchar(3),   -- origin digit + two-digit ICMS CST
    nficsosncod            integer,      -- CSOSN (Simples Nacional), null otherwise
    nfibcicms              numeric(14,4),
    nfialiqicms            numeric(14,4),
    nfivlicms              numeric(14,4),
    nfipercredbcicms       numeric(14,4),
    nfibcfcp               numeric(14,4),
    nfifcpaliqicms         numeric(14,4),
    nfifcpvlqicms          numeric(14,4),
    nfialiqiva             numeric(14,4),
    nfibcicmsst            numeric(14,4),
    nfialiqicmsst          numeric(14,4),
    nfivlicmsst            numeric(14,4),
    nfipercredbcicmsst     numeric(14,4),
    nfibcfcpst             numeric(14,4),
    nfifcpaliqicmsst       numeric(14,4),
    nfifcpvlqicmsst        numeric(14,4),
    nficstpiscofinscod     varchar(2),
    nfibcpis               numeric(14,4),
    nfialiqpis             numeric(14,4),
    nfivlpis               numeric(14,4),
    nfibccofins            numeric(14,4),
    nfialiqcofins          numeric(14,4),
    nfivlcofins            numeric(14,4),
    nficstipicod           varchar(2),
    nfibcipi               numeric(14,4),
    nfialiqipi             numeric(14,4),
    nfivlipi               numeric(14,4),
    nfiimpbcii             numeric(14,4),
    nfiimpvlii             numeric(14,4),
    nfiimpvliof            numeric(14,4),
    nfivldespaduaneira     numeric(14,4),
    nfiimpvlsiscomex       numeric(14,4),
    nfiimpnumadicao        integer,
    nfiimpdecimportnum     varchar(20),
    nfiimpdecimportdt      date,
    nfiimplocaldesembaraco varchar(60),
    nfiimpufdesembaraco    char(2),
    nfiimpdtdesembaraco    date,
    nfiimpcodexportador    varchar(60),
    nfidifalbcfcpdest      numeric(14,4),
    nfidifalpercfcpdest    numeric(14,4),
    nfidifalpercicmsdest   numeric(14,4),
    nfidifalpercpartdest   numeric(14,4),
    nfidifalvlfcpdest      numeric(14,4),
    nfidifalvlicmsdest     numeric(14,4),
    nfidifalvlicms         numeric(14,4),
    nficlasstribcod        varchar(6),
    nfiibsbcuf             numeric(14,4),
    nfiibsaliquf           numeric(14,4),
    nfiibspercreduf        numeric(14,4),
    nfiibsvluf             numeric(14,4),
    nfiibsaliqmun          numeric(14,4),
    nfiibspercredmun       numeric(14,4),
    nfiibsvlmun            numeric(14,4),
    nficbsbc               numeric(14,4),
    nficbsaliq             numeric(14,4),
    nficbspercred          numeric(14,4),
    nficbsvl               numeric(14,4),
    nficbenef              varchar(10),
    nfiinfadprod           text,
    primary key (nfinfcod, nfiseq)
);
create index nfi_pro on nfi (nfiprocod);

-- Lots that make up an invoice item, with the quantity taken from each; nfiloteuvenf says which unit of the item
-- (sale 'V' or principal 'P') the row belongs to.
create table nfilote (
    nfilotenfcod    integer       not null references nf on delete cascade,
    nfiloteprocod   integer       not null references pro,
    nfilotelotecod  integer       not null references lote,
    nfiloteuvenf    char(1)       not null default 'V',
    nfiloteuvecod   integer       references uve,
    nfilotepuvecod  integer       references uve,
    nfiloteqtde     numeric(14,4) not null,
    primary key (nfilotenfcod, nfiloteprocod, nfilotelotecod)
);

-- ---------------------------------------------------------------------------------------------------------------
-- Receivables
-- ---------------------------------------------------------------------------------------------------------------

-- Receivables (contas a receber): one row per instalment of an invoice; crecsta 'EX' is an excluded instalment.
create table crec (
    creccod       integer       primary key,
    crecempparcod integer       not null references par,
    crecparcod    integer       not null references par,
    crecnfcod     integer       references nf,
    crecnfnum     varchar(20)   not null,
    crecparcela   integer       not null default 1,
    crectccod     integer       not null references tc,
    crecdtemi     date,
    crecdtvenc    date          not null,
    crecvl        numeric(14,4) not null,
    crecvldesc    numeric(14,4) not null default 0,
    crecvljuros   numeric(14,4) not null default 0,
    crecnsu       varchar(40),
    crecsta       char(2)       not null default 'AB'
);
create index crec_nf on crec (crecnfnum, crecparcod, crecempparcod);

-- The receivables as other systems read them, with the current value (original - discount + interest).
create view sd.vw_creceb as
select creccod                                   as creceb_cod,
       crecempparcod                             as creceb_emp_cod,
       crecparcod                                as creceb_dev_cod,
       crecnfcod                                 as creceb_nfcod,
       crecnfnum                                 as creceb_nfnum,
       crecparcela                               as creceb_parcela,
       crectccod                                 as creceb_tc_cod,
       crecdtemi                                 as creceb_dtemi,
       crecdtvenc                                as creceb_dtvenc,
       crecvl                                    as creceb_vl,
       crecvldesc                                as creceb_vldesc,
       crecvl - crecvldesc + crecvljuros         as creceb_vlatual,
       crecnsu                                   as creceb_nsu,
       crecsta                                   as creceb_sta
from crec;

-- ---------------------------------------------------------------------------------------------------------------
-- Correction letters and service invoices
-- ---------------------------------------------------------------------------------------------------------------

-- NF-e data of service invoices, for correction letters about them.
create table nfeserv (
    nfeservservcod     integer      primary key,
    nfeservnfempparcod integer      not null references par,
    nfeservnfparcod    integer      not null references par,
    nfeservnfnum       integer      not null,
    nfeservchave       varchar(60)
);

-- Correction letters (CC-e) written in the ERP; the nfcce* result columns are filled once SEFAZ registers one.
create table nfcce (
    nfccecod          integer      primary key,
    nfccenfcod        integer      references nf,
    nfcceservcod      integer      references nfeserv,
    nfcceseq          integer      not null,
    nfccedt           timestamp,
    nfccetpamb        integer,
    nfcceveraplic     varchar(50),
    nfccecorgao       integer,
    nfccecstat        integer,
    nfccexmotivo      varchar(254),
    nfcceinfevento_id varchar(60),
    nfccechnfe        varchar(60),
    nfccetpevento     varchar(6),
    nfccexevento      varchar(60),
    nfccenseqevento   integer,
    nfccedhregevento  timestamp,
    nfccenprot        varchar(50),
    nfcce_texto_xml   text,
    check (nfccenfcod is not null or nfcceservcod is not null)
);

-- Text lines of a correction letter.
create table nfccei (
    nfcceinfccecod  integer       not null references nfcce on delete cascade,
    nfcceiseq       integer       not null,
    nfcceidescricao varchar(1000) not null,
    primary key (nfcceinfccecod, nfcceiseq)
);

-- ---------------------------------------------------------------------------------------------------------------
-- Internal messages
-- ---------------------------------------------------------------------------------------------------------------

create sequence mensagem_mens_cod_seq;

-- The ERP's internal message box: one row per message.
create table mensagem (
    mens_cod     integer      primary key default nextval('mensagem_mens_cod_seq'),
    mens_dtlan   timestamp    not null,
    mens_de      integer      references par,
    mens_assunto varchar(120),
    mens_texto1  varchar(254),
    mens_texto2  varchar(254)
);
alter sequence mensagem_mens_cod_seq owned by mensagem.mens_cod;

-- Recipients of an internal message, with the time it was read and the time it was deleted.
create table mens_para (
    menspara_mens_cod integer   not null references mensagem on delete cascade,
    menspara_para     integer   not null references par,
    menspara_dtreceb  timestamp,
    menspara_dtexc    timestamp,
    primary key (menspara_mens_cod, menspara_para)
);

-- ---------------------------------------------------------------------------------------------------------------
-- Undoing an invoice in the ERP
-- ---------------------------------------------------------------------------------------------------------------

-- Every call of f_cancelar_nf: which invoice, by whom, when, and what it undid.
create table f_cancelar_nf_log (
    logcod             serial        primary key,
    nfcod              integer       not null,
    parcod             integer,
    quando             timestamp     not null default clock_timestamp(),
    nfsta_anterior     char(2),
    parcelas_excluidas integer       not null default 0,
    itens_estornados   integer       not null default 0,
    observacao         varchar(254)
);

-- Undoes an invoice's business effects: its open instalments are excluded, its items' quantities go back to stock
-- (out of it for an entry) and the invoice is marked 'EX'. An invoice already 'EX' is only logged again.
create function f_cancelar_nf(nfcod integer, parcod integer) returns integer
language plpgsql as $$
declare
    v_sta      char(2);
    v_empresa  integer;
    v_natureza char(1);
    v_parcelas integer := 0;
    v_itens    integer := 0;
    v_log      integer;
begin
    select n.nfsta, n.nfempparcod, o.opnfnat
      into v_sta, v_empresa, v_natureza
      from nf n join opnf o on o.opnfcod = n.nfopnfcod
     where n.nfcod = f_cancelar_nf.nfcod
       for update of n;
    if not found then
        raise exception 'Nota fiscal % não encontrada', f_cancelar_nf.nfcod;
    end if;

    if v_sta <> 'EX' then
        update crec set crecsta = 'EX'
         where crecnfcod = f_cancelar_nf.nfcod and crecsta <> 'EX';
        get diagnostics v_parcelas = row_count;

        update est e set estqtde = e.estqtde + case when v_natureza = 'E' then -i.qtde else i.qtde end
          from (select nfiprocod, sum(coalesce(nfiqtde, 0)) as qtde
                  from nfi where nfinfcod = f_cancelar_nf.nfcod group by nfiprocod) i
         where e.estprocod = i.nfiprocod and e.estempparcod = v_empresa;
        get diagnostics v_itens = row_count;

        update nf set nfsta = 'EX' where nf.nfcod = f_cancelar_nf.nfcod;
    end if;

    insert into f_cancelar_nf_log (nfcod, parcod, nfsta_anterior, parcelas_excluidas, itens_estornados, observacao)
    values (f_cancelar_nf.nfcod, f_cancelar_nf.parcod, v_sta, v_parcelas, v_itens,
            case when v_sta = 'EX' then 'Nota já estava cancelada no ERP' end)
    returning logcod into v_log;
    return v_log;
end;
$$;
