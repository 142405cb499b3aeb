-- The demo company and its December 2026 invoices, for the demo and for tests. Deterministic: no now(), no random.
-- Loads into a database made from trevix_template (tools/erp/schema.sql) in one psql -f or one libpq call.
--
-- Company 1 "EMPRESA DEMO LTDA" (São Paulo/SP, normal tax regime), operator parcod 2. Invoices 1001-1039 are its
-- model-55 own-issue invoices in every NF-e situation; 1101-1106 are invoices the invoice list must never show.
-- Item taxes and invoice totals are computed below from tax profiles, so every total matches its items.
-- The certificate serial number (cert.certnumserie) of company 1 is the test PKI's demo certificate (tools/pki).

set client_min_messages = warning;

-- ---------------------------------------------------------------------------------------------------------------
-- Code lists
-- ---------------------------------------------------------------------------------------------------------------

insert into uf (ufsigla, ufdes, ufcodibge) values
('RO', 'RONDÔNIA', 11), ('AC', 'ACRE', 12), ('AM', 'AMAZONAS', 13), ('RR', 'RORAIMA', 14), ('PA', 'PARÁ', 15),
('AP', 'AMAPÁ', 16), ('TO', 'TOCANTINS', 17), ('MA', 'MARANHÃO', 21), ('PI', 'PIAUÍ', 22), ('CE', 'CEARÁ', 23),
('RN', 'RIO GRANDE DO NORTE', 24), ('PB', 'PARAÍBA', 25), ('PE', 'PERNAMBUCO', 26), ('AL', 'ALAGOAS', 27),
('SE', 'SERGIPE', 28), ('BA', 'BAHIA', 29), ('MG', 'MINAS GERAIS', 31), ('ES', 'ESPÍRITO SANTO', 32),
('RJ', 'RIO DE JANEIRO', 33), ('SP', 'SÃO PAULO', 35), ('PR', 'PARANÁ', 41), ('SC', 'SANTA CATARINA', 42),
('RS', 'RIO GRANDE DO SUL', 43), ('MS', 'MATO GROSSO DO SUL', 50), ('MT', 'MATO GROSSO', 51), ('GO', 'GOIÁS', 52),
('DF', 'DISTRITO FEDERAL', 53), ('EX', 'EXTERIOR', 99);

insert into mun (muncod, mundes, munufsigla, muncodibge) values
(3550308, 'SÃO PAULO', 'SP', 3550308),
(3509502, 'CAMPINAS', 'SP', 3509502),
(3518800, 'GUARULHOS', 'SP', 3518800),
(3547809, 'SANTO ANDRÉ', 'SP', 3547809),
(3548708, 'SÃO BERNARDO DO CAMPO', 'SP', 3548708),
(3548500, 'SANTOS', 'SP', 3548500),
(3304557, 'RIO DE JANEIRO', 'RJ', 3304557),
(3303302, 'NITERÓI', 'RJ', 3303302),
(3106200, 'BELO HORIZONTE', 'MG', 3106200),
(4106902, 'CURITIBA', 'PR', 4106902),
(4314902, 'PORTO ALEGRE', 'RS', 4314902),
(5208707, 'GOIÂNIA', 'GO', 5208707),
(9999999, 'EXTERIOR', 'EX', 9999999);

insert into pais (paiscod, paisdes, paiscodibge) values
(1, 'BRASIL', 1058), (2, 'ARGENTINA', 639), (3, 'ESTADOS UNIDOS', 2496), (4, 'PORTUGAL', 6076),
(5, 'URUGUAI', 8451), (6, 'PARAGUAI', 5860);

insert into regtrib (regtribcod, regtribdes) values
(1, 'REGIME NORMAL - LUCRO REAL'), (2, 'REGIME NORMAL - LUCRO PRESUMIDO'), (3, 'SIMPLES NACIONAL');

-- ---------------------------------------------------------------------------------------------------------------
-- Parties
-- ---------------------------------------------------------------------------------------------------------------

insert into par (parcod, pardes, parfan, parcnpjcpf, parierg, paremail, pardddfone, parfone, parcep, parrua, parnro,
                 parbai, parmuncod, parpaiscod, parcontricms, parconsfinal, parsit) values
-- companies of the group
(1, 'EMPRESA DEMO LTDA', 'DEMO', '11222333000181', '110042490011', 'fiscal@empresademo.example', '11', '3251-4000',
    '01310-100', 'AVENIDA PAULISTA', '1000', 'BELA VISTA', 3550308, 1, 'S', 'N', 'A'),
(3, 'COMERCIAL BOA VISTA LTDA ME', 'BOA VISTA', '45321789000110', '244521044119', 'nfe@boavista.example', '19',
    '3232-7788', '13015-001', 'RUA BARÃO DE JAGUARA', '1200', 'CENTRO', 3509502, 1, 'S', 'N', 'A'),
(4, 'EMPRESA DEMO LTDA - FILIAL CAMPINAS', 'DEMO CAMPINAS', '11222333000262', '635127484100',
    'campinas@empresademo.example', '19', '3741-2200', '13069-380', 'RODOVIA ANHANGUERA KM 98', 'S/N',
    'JARDIM SANTA MÔNICA', 3509502, 1, 'S', 'N', 'A'),
-- employees
(2, 'MARCOS ANTONIO PEREIRA', 'MARCOS', '987.654.321-00', null, 'marcos.pereira@empresademo.example', '11',
    '3251-4010', '04101-000', 'RUA VERGUEIRO', '3185', 'VILA MARIANA', 3550308, 1, 'N', 'S', 'A'),
(5, 'JULIANA MARTINS ROCHA', 'JULIANA', '321.654.987-91', null, 'juliana.rocha@empresademo.example', '11',
    '3251-4011', '03310-000', 'RUA TUIUTI', '515', 'TATUAPÉ', 3550308, 1, 'N', 'S', 'A'),
-- clients
(10, 'SUPERMERCADO BOM PREÇO LTDA', 'BOM PREÇO', '98.765.432/0001-98', '798.413.262.027',
    'compras@bompreco.example', '11', '5584-2200', '04571-010', 'AVENIDA ENGENHEIRO LUÍS CARLOS BERRINI', '1500',
    'CIDADE MONÇÕES', 3550308, 1, 'S', 'N', 'A'),
(11, 'DISTRIBUIDORA RIO BRANCO DE ALIMENTOS LTDA', 'RIO BRANCO', '33.445.566/0001-86', '77.123.45-8',
    'fiscal@riobranco.example', '21', '2221-3040', '20011-000', 'RUA DA ASSEMBLEIA', '10', 'CENTRO', 3304557, 1,
    'S', 'N', 'A'),
(12, 'FARMÁCIA SANTA LUZIA LTDA', 'DROGARIA SANTA LUZIA', '55.667.788/0001-86', '147.358.960.038',
    'financeiro@santaluzia.example', '11', '4427-9100', '09015-000', 'RUA CORONEL OLIVEIRA LIMA', '320', 'CENTRO',
    3547809, 1, 'S', 'N', 'A'),
(13, 'JOSÉ CARLOS DE OLIVEIRA', null, '456.123.789-55', null, 'jose.oliveira@correio.example', '11', '98812-3344',
    '01412-100', 'RUA AUGUSTA', '2500', 'CERQUEIRA CÉSAR', 3550308, 1, 'N', 'S', 'A'),
(14, 'MERCADO CENTRAL DE NITERÓI EIRELI', 'MERCADO CENTRAL', '77.889.900/0001-66', null,
    'contato@mercadocentral.example', '21', '2719-5500', '24020-085', 'RUA DA CONCEIÇÃO', '55', 'CENTRO', 3303302, 1,
    'I', 'N', 'A'),
(15, 'DISTRIBUIDORA DEL PLATA S.A.', 'DEL PLATA', '', null, 'compras@delplata.example', '598', '2901-4455',
    '11100', 'AVENIDA 18 DE JULIO', '1234', 'CENTRO', 9999999, 5, 'N', 'N', 'A'),
(17, 'ANA PAULA FERREIRA', null, '741.852.963-55', null, 'anapaula.ferreira@correio.example', '31', '99123-8899',
    '30160-011', 'RUA DA BAHIA', '1148', 'LOURDES', 3106200, 1, 'N', 'S', 'A'),
(18, 'CONSTRUTORA HORIZONTE LTDA', 'HORIZONTE', '12.131.415/0001-83', '90.12345-67', 'suprimentos@horizonte.example',
    '41', '3322-1100', '80020-310', 'RUA XV DE NOVEMBRO', '700', 'CENTRO', 4106902, 1, 'S', 'N', 'A'),
(19, 'MERCEARIA SÃO JORGE LTDA ME', 'SÃO JORGE', '61.626.364/0001-76', '336.587.421.044', null, '11', '2694-1010',
    '03168-010', 'RUA DOS TRILHOS', '1200', 'MOOCA', 3550308, 1, 'S', 'N', 'A'),
(50, 'COMÉRCIO DE PAPÉIS ANTIGA LTDA', 'PAPÉIS ANTIGA', '90.919.293/0001-06', null, null, '11',
    '3311-0000', '01020-000', 'RUA 25 DE MARÇO', '400', 'CENTRO', 3550308, 1, 'S', 'N', 'I'),
-- suppliers (not clients)
(16, 'BODEGA LOS ANDES S.A.', 'LOS ANDES', '', null, 'export@losandes.example', '54', '261-4250000', '5500',
    'RUTA PROVINCIAL 15', '2300', 'LUJÁN DE CUYO', 9999999, 2, 'N', 'N', 'A'),
(20, 'QUÍMICA LIMPA BRASIL INDÚSTRIA E COMÉRCIO LTDA', 'QUÍMICA LIMPA', '81.828.384/0001-37', '421.987.651.059',
    'vendas@quimicalimpa.example', '11', '2463-8000', '07034-000', 'AVENIDA MONTEIRO LOBATO', '4550', 'CECAP',
    3518800, 1, 'S', 'N', 'A'),
-- sales representatives
(30, 'ROBERTO ALVES DA SILVA', 'ROBERTO', '159.753.486-25', null, 'roberto.alves@empresademo.example', '11',
    '99701-2030', '05010-000', 'RUA CAIAPÓS', '120', 'PERDIZES', 3550308, 1, 'N', 'S', 'A'),
(31, 'FERNANDA COSTA LIMA', 'FERNANDA', '852.963.741-00', null, null, '11', '99701-2031', '02011-000',
    'RUA VOLUNTÁRIOS DA PÁTRIA', '1800', 'SANTANA', 3550308, 1, 'N', 'S', 'A'),
-- carrier and driver
(40, 'TRANSPORTADORA RÁPIDO PAULISTA LTDA', 'RÁPIDO PAULISTA', '27.282.930/0001-31', '512.349.870.073',
    'operacao@rapidopaulista.example', '11', '2291-6060', '03012-000', 'RUA DO GASÔMETRO', '400', 'BRÁS', 3550308, 1,
    'S', 'N', 'A'),
(41, 'CLÁUDIO ROBERTO MENDES', 'CLÁUDIO', '96385274128', null, null, '11', '98450-7722', '08410-000',
    'RUA PROFESSOR JOÃO DE OLIVEIRA TORRES', '77', 'GUAIANASES', 3550308, 1, 'N', 'S', 'A'),
-- the accountants' office
(60, 'CONTABILIDADE EXATA S/S', 'EXATA', '44.556.677/0001-86', null, 'fiscal@contabilexata.example', '11',
    '3105-2020', '01014-000', 'RUA BOA VISTA', '254', 'CENTRO', 3550308, 1, 'N', 'N', 'A');

insert into cli (cliparcod, climuncodent, clisuframa, clilimite) values
(10, 3550308, null, 150000), (11, 3304557, null, 80000),
(12, 3548708, null, 30000),          -- registered in Santo André, delivers in São Bernardo do Campo
(13, 3550308, null, 5000), (14, 3303302, null, 20000), (15, 9999999, null, 250000), (17, 3106200, null, 3000),
(18, 4106902, null, 60000), (19, 3550308, null, 15000), (50, 3550308, null, 0);

insert into cliend (cliendcod, cliendcliparcod, cliendrua, cliendnro, cliendbai, cliendcep, cliendmuncod) values
(1, 10, 'RUA DOS PINHEIROS', '870', 'PINHEIROS', '05422-001', 3550308),
(2, 12, 'AVENIDA KENNEDY', '700', 'JARDIM DO MAR', '09726-250', 3548708);

insert into emp (empparcod, empregtribcod, emp_cont_cnpj, empcnpjauth) values
(1, 2, '44.556.677/0001-86', null),          -- accountant's CNPJ gets the XML download authorisation
(3, 3, '25814736909', '44556677000186'),     -- accountant is a person (11 digits): only empcnpjauth counts
(4, 2, '44.556.677/0001-86', null);          -- the branch issues no NF-e here: no cert/conf rows

insert into rca (rcaparcod, rcaav, rcacomissao) values (30, 'S', 3.0), (31, 'N', 2.5);

insert into privesp (privespusucod, privespacao) values
(2, 'PERMITIR_CANCELAR_NF'), (2, 'PERMITIR_INUTILIZAR_NF'), (2, 'PERMITIR_ALTERAR_PRECO'),
(5, 'PERMITIR_ALTERAR_PRECO');

-- ---------------------------------------------------------------------------------------------------------------
-- Trevix settings of the companies
-- ---------------------------------------------------------------------------------------------------------------

insert into cert (certempparcod, certnumserie, certnfepastaxml, certnfepastapdf, certnfeambiente, certlogo,
                  certnfessltype, certnfesslcryptlib, certnfesslhttplib, certnfessllib, certnfesslxmlsignlib,
                  certnfecodref, certnfetipodanfe, certnfeorditem, certnfemargemdireita, certnfemargemesquerda,
                  certnfemargeminferior, certnfemargemsuperior, certnfefonte, certnfefontetamanho, certposicaologo,
                  certnfetipoemissao, certnfenovaescala) values
(1, '1A2B3C4D5E6F0001', '/tmp/trevix-demo/xml', '/tmp/trevix-demo/pdf', 2, '', 'LT_TLSv1_2', 'cryWinCrypt', 'httpWinHttp',
    'libCustom', 'xsLibXml2', 'C', 'R', 'L', 6, 6, 6, 6, 'nfArial', 8, 'L', 'teNormal', 96),
(3, '', '/tmp/trevix-demo/boavista/xml', '/tmp/trevix-demo/boavista/pdf', 2, '', 'LT_TLSv1_2', 'cryWinCrypt',
    'httpWinHttp', 'libCustom', 'xsLibXml2', 'R', 'P', 'N', 5, 5, 5, 5, 'nfTimesNewRoman', 7, 'S', 'teNormal', 96);

insert into conf (confempparcod, conf_email_text, conf_email_smtp, conf_email_porta_smtp, conf_email_usuario,
                  conf_email_nome, conf_email_email, conf_email_senha, conf_email_usa_aut, conf_email_usa_ssl,
                  conf_email_titulo, conf_envia_email_copy_empresa, confnfenviaeanprincipal, confenviarcodbarsefaz,
                  confimprdescnf) values
(1, E'Prezado cliente,\n\nSegue em anexo o XML e o DANFE da Nota Fiscal Eletrônica emitida por EMPRESA DEMO LTDA.\n'
    || E'Em caso de dúvidas, responda a este e-mail.\n\nAtenciosamente,\nDepartamento Fiscal',
    '127.0.0.1', 2525, 'nfe@empresademo.example', 'EMPRESA DEMO LTDA', 'nfe@empresademo.example', '', 'N', 'N',
    'EMPRESA DEMO', 'S', 'N', 'S', 'N'),
(3, E'Segue a NF-e da Comercial Boa Vista.', '127.0.0.1', 2525, 'nfe@boavista.example', 'COMERCIAL BOA VISTA',
    'nfe@boavista.example', '', 'N', 'N', 'BOA VISTA', 'N', 'N', 'N', 'S');

-- ---------------------------------------------------------------------------------------------------------------
-- Products, units, stock, lots
-- ---------------------------------------------------------------------------------------------------------------

insert into pro (procod, prodes, proref, proncm, procest, prouvenf) values
(101, 'ARROZ BRANCO LONGO FINO TIPO 1', 'ARZ-T1-05', '10063021', null, 'V'),
(102, 'FEIJÃO CARIOCA TIPO 1', 'FJC-T1-01', '07133399', null, 'V'),
(103, 'ÓLEO DE SOJA REFINADO', 'OLS-900', '15079011', null, 'V'),
(104, 'CERVEJA PILSEN LATA 350ML', 'CRV-LT350', '22030000', '0302100', 'V'),
(105, 'REFRIGERANTE DE COLA PET 2L', 'REF-CL2L', '22021000', '0300700', 'V'),
(106, 'SABÃO EM PÓ MULTIAÇÃO', 'SBP-1KG', '34022000', '1100300', 'V'),
(107, 'DETERGENTE LÍQUIDO NEUTRO 500ML', 'DTG-500', '34022000', null, 'V'),
(108, 'VINHO TINTO MALBEC 750ML', 'VNH-MLB750', '22042100', '0200800', 'V'),
(109, 'CAFÉ TORRADO E MOÍDO TRADICIONAL', 'CAF-500', '09012100', '1709600', 'V'),
(110, 'ÁGUA MINERAL SEM GÁS 500ML', 'AGM-500', '22011000', '0300100', 'V'),
(111, 'CHOCOLATE AO LEITE 90G', 'CHO-90', '18063220', '1700100', 'V'),
(112, 'PARAFUSO SEXTAVADO ZINCADO M8X30', 'PRF-M8X30', '73181500', null, 'P');

-- Unit codes: product * 10 + 1 is the principal unit, + 2 the sale unit. Barcodes are GTIN-13 (units) and GTIN-14
-- (packs) with valid check digits; products 104 (pack), 107 and 112 have none ("SEM GTIN").
insert into uve (uvecod, uveprocod, uvetipo, uvesigla, uvedes, uvefator, uvecodbar, uvepesoliq, uvepesobruto,
                 uvelargura, uvealtura, uveprofundidade) values
(1011, 101, 'P', 'PCT', 'PACOTE 5 KG', 1, '7891234000019', 5.000, 5.050, null, null, null),
(1012, 101, 'V', 'FD', 'FARDO 6X5 KG', 6, '17891234000016', 30.000, 30.400, 0.42, 0.32, 0.30),
(1021, 102, 'P', 'PCT', 'PACOTE 1 KG', 1, '7891234000026', 1.000, 1.010, null, null, null),
(1022, 102, 'V', 'FD', 'FARDO 10X1 KG', 10, '17891234000023', 10.000, 10.200, 0.40, 0.25, 0.20),
(1031, 103, 'P', 'UN', 'FRASCO 900 ML', 1, '7891234000033', 0.828, 0.870, null, null, null),
(1032, 103, 'V', 'CX', 'CAIXA 20X900 ML', 20, '17891234000030', 16.560, 17.900, 0.40, 0.25, 0.30),
(1041, 104, 'P', 'LT', 'LATA 350 ML', 1, '7891234000040', 0.350, 0.365, null, null, null),
(1042, 104, 'V', 'PCT', 'PACK 12 LATAS', 12, null, 4.200, 4.500, 0.27, 0.13, 0.20),
(1051, 105, 'P', 'UN', 'GARRAFA PET 2 L', 1, '7891234000057', 2.000, 2.080, null, null, null),
(1052, 105, 'V', 'FD', 'FARDO 6X2 L', 6, '17891234000054', 12.000, 12.600, 0.33, 0.33, 0.34),
(1061, 106, 'P', 'UN', 'CAIXA 1 KG', 1, '7891234000064', 1.000, 1.040, null, null, null),
(1062, 106, 'V', 'CX', 'CAIXA 20X1 KG', 20, '17891234000061', 20.000, 21.200, 0.50, 0.35, 0.40),
(1071, 107, 'P', 'UN', 'FRASCO 500 ML', 1, null, 0.500, 0.530, null, null, null),
(1072, 107, 'V', 'CX', 'CAIXA 24X500 ML', 24, null, 12.000, 13.000, 0.40, 0.28, 0.22),
(1081, 108, 'P', 'GF', 'GARRAFA 750 ML', 1, '7891234000071', 0.750, 1.300, null, null, null),
(1082, 108, 'V', 'CX', 'CAIXA 6X750 ML', 6, '17891234000078', 4.500, 8.200, 0.26, 0.33, 0.18),
(1091, 109, 'P', 'PCT', 'PACOTE 500 G', 1, '7891234000088', 0.500, 0.520, null, null, null),
(1092, 109, 'V', 'FD', 'FARDO 20X500 G', 20, '17891234000085', 10.000, 10.600, 0.45, 0.25, 0.20),
(1101, 110, 'P', 'UN', 'GARRAFA 500 ML', 1, '7891234000095', 0.500, 0.520, null, null, null),
(1102, 110, 'V', 'FD', 'FARDO 12X500 ML', 12, '17891234000092', 6.000, 6.400, 0.27, 0.20, 0.21),
(1111, 111, 'P', 'UN', 'TABLETE 90 G', 1, '7891234000101', 0.090, 0.095, null, null, null),
(1112, 111, 'V', 'CX', 'DISPLAY 20X90 G', 20, '17891234000108', 1.800, 2.000, 0.22, 0.08, 0.16),
(1121, 112, 'P', 'CT', 'CENTO', 1, null, 1.900, 1.950, null, null, null),
(1122, 112, 'V', 'CX', 'CAIXA 5 CENTOS', 5, null, 9.500, 9.900, 0.30, 0.15, 0.20);

-- Stock in both issuing companies; the ST products carry the last purchase's value and ICMS-ST percentage.
insert into est (estprocod, estempparcod, estqtde, estvlnfultentr, estperccredicmsultentr)
select procod, emp, 1000,
       case procod when 104 then 312.50 when 105 then 198.40 when 110 then 96.00 else null end,
       case when procod in (104, 105, 110) then 18 else null end
from pro cross join (values (1), (3)) e(emp);

insert into lote (lotecod, loteprocod, lotepartida, lotedtfab, lotedtvenc) values
(1, 109, 'L2610A', '2026-10-05', '2027-10-05'),
(2, 109, 'L2611B', '2026-11-03', '2027-11-03'),
(3, 111, 'CH26-0917', '2026-09-17', '2027-03-17'),
(4, 111, 'CH26-1022', '2026-10-22', '2027-04-22');

-- ---------------------------------------------------------------------------------------------------------------
-- Operations, collection types, orders, fleet, loads
-- ---------------------------------------------------------------------------------------------------------------

insert into opnf (opnfcod, opnfdes, opnftopnfcod, opnfnat, opnfsta) values
(1, 'VENDA DE MERCADORIA ADQUIRIDA DE TERCEIROS', 'VD', 'S', 'C'),
(2, 'VENDA DE MERCADORIA SUJEITA A ST', 'VS', 'S', 'GC'),
(3, 'TRANSFERÊNCIA DE MERCADORIA', 'TF', 'S', 'C'),
(4, 'DEVOLUÇÃO DE VENDA', 'DV', 'E', 'C'),
(5, 'DEVOLUÇÃO DE COMPRA PARA COMERCIALIZAÇÃO', 'DF', 'S', 'C'),
(6, 'COMPLEMENTO DE PREÇO', 'IC', 'S', 'C'),
(7, 'EXPORTAÇÃO DE MERCADORIA', 'EX', 'S', 'C'),
(8, 'COMPRA PARA COMERCIALIZAÇÃO', 'CO', 'E', 'C'),
(9, 'IMPORTAÇÃO DE MERCADORIA', 'IM', 'E', 'C'),
(10, 'REMESSA DE AMOSTRA GRÁTIS', 'SR', 'S', 'C'),
(11, 'VENDA PARA ENTREGA FUTURA (DESATIVADA)', 'VF', 'S', 'I'),
(12, 'TRANSFERÊNCIA DE MERCADORIA - ENTRADA', 'TF', 'E', 'C'),
(13, 'BONIFICAÇÃO', 'BN', 'S', 'GC');

insert into tc (tccod, tcdes, tctipo) values
(1, 'DINHEIRO', 'DINHEIRO'), (2, 'CARTÃO DE CRÉDITO', 'CARTAO_CREDITO'), (3, 'CARTÃO DE DÉBITO', 'CARTAO_DEBITO'),
(4, 'BOLETO BANCÁRIO', 'BOLETO'), (5, 'DUPLICATA MERCANTIL', 'DUPLICATA'), (6, 'PIX', 'PIX'),
(7, 'CHEQUE', 'CHEQUE'), (8, 'PERMUTA', 'PERMUTA'), (9, 'DEPÓSITO EM CONTA', 'DEPOSITO_EM_CONTA');

insert into pv (pvcod, pvparcod, pvdt, pvpedcli, pvcliendcod) values
(1, 10, '2026-11-28', 'OC-2026-4512', 1),
(2, 10, '2026-12-07', 'OC-2026-4630', 1),
(3, 11, '2026-11-30', '77810', null),
(4, 18, '2026-12-01', '', null),
(5, 12, '2026-12-01', null, 2);

insert into vei (veicod, veides, veiplaca, veiufplaca, vei_rntc) values
(1, 'VW DELIVERY 11.180', 'FTR4E21', 'SP', '045123987'),
(2, 'MERCEDES-BENZ ACCELO 1016', 'GHK7B32', 'SP', '045123988');

insert into car (carcod, carnum, cardt, carveicod, carmotparcod) values
(1, '000481', '2026-12-01', 1, 41), (2, '000482', '2026-12-09', 2, 41), (3, '000483', '2026-12-16', 1, 41);

-- ---------------------------------------------------------------------------------------------------------------
-- Invoice headers (nfvl and weights are filled from the items further down)
-- ---------------------------------------------------------------------------------------------------------------

insert into nf (nfcod, nfempparcod, nfnum, nfserie, nfmodelo, nftipoemissao, nfdtemi, nfdtsai, nfhrsai, nfopnfcod,
                nfparcod, nfrcaparcod, nfpvcod, nfcarcod, nftccod, nfsta, nfdevolnfcod, nfdevolnum, nfdevolserie,
                nfrefnfcod, nftipofrete, nftranspcod, nfmotparcod, nfveicod, nfpesobruto, nfpesoliq, nfvol, nfnumvol,
                nfespecievolume, nfnumeracaovolume, nfobs) values
-- company 1, authorised
(1001, 1, 4501, '1', '55', 'P', '2026-12-01', '2026-12-01', '08:30', 1, 10, 30, 1, 1, 4, 'SA', null, null, null, null,
    'C', 40, null, 1, 0, 0, null, 35, 'FARDOS', null,
    'PEDIDO OC-2026-4512. ENTREGA AGENDADA COM O SR. PAULO NO RECEBIMENTO (DOCA 3), DAS 7H ÀS 15H. '
    'MERCADORIA CONFERIDA NO ATO DA ENTREGA.'),
(1002, 1, 4502, '1', '55', 'P', '2026-12-01', '2026-12-01', '09:10', 2, 10, 30, null, 1, 1, 'SA', null, null, null,
    null, 'C', 40, null, 1, null, null, null, null, null, null, null),
(1003, 1, 4503, '1', '55', 'P', '2026-12-01', '2026-12-02', '07:00', 1, 11, 31, 3, 1, 5, 'SA', null, null, null, null,
    'F', 40, null, null, 215.40, 200.00, 25, null, 'CAIXAS', '1 A 25', 'MERCADORIA COM FRETE POR CONTA DO DESTINATÁRIO.'),
(1004, 1, 4504, '1', '55', 'P', '2026-12-02', '2026-12-02', '10:45', 1, 13, 30, null, null, 2, 'SA', null, null, null,
    null, '9', null, null, null, null, null, null, null, null, null, null),
(1005, 1, 4505, '1', '55', 'P', '2026-12-02', '2026-12-02', '11:20', 1, 12, 31, 5, null, 6, 'SA', null, null, null,
    null, 'C', null, null, null, null, null, null, null, null, null, 'PAGAMENTO VIA PIX.'),
(1006, 1, 4506, '1', '55', 'P', '2026-12-02', '2026-12-02', '14:00', 3, 4, null, null, null, null, 'SA', null, null,
    null, null, 'C', null, 41, 2, null, null, null, 50, 'VOLUMES', null, 'TRANSFERÊNCIA PARA A FILIAL CAMPINAS.'),
(1007, 1, 4507, '1', '55', 'P', '2026-12-03', '2026-12-03', '08:00', 1, 18, 30, 4, null, 4, 'SA', null, null, null,
    null, 'C', 40, null, 2, null, null, null, null, null, null, null),
(1008, 1, 4508, '1', '55', 'P', '2026-12-03', '2026-12-03', '15:30', 1, 17, 30, null, null, 3, 'SA', null, null, null,
    null, '9', null, null, null, null, null, null, null, null, null, 'DIFAL RECOLHIDO CONFORME EC 87/2015.'),
(1009, 1, 4509, '1', '55', 'P', '2026-12-03', '2026-12-04', '06:45', 1, 14, 31, null, null, 4, 'SA', null, null, null,
    null, 'F', null, null, null, null, null, null, null, null, null, null),
(1010, 1, 4510, '1', '55', 'P', '2026-12-04', '2026-12-05', '06:00', 7, 15, null, null, null, 9, 'SA', null, null,
    null, null, 'C', 40, null, null, 440.00, 400.00, 40, null, 'FARDOS', '1 A 40',
    'EXPORTAÇÃO - INCOTERM FOB SANTOS. PAGAMENTO POR DEPÓSITO EM CONTA.'),
(1037, 1, 4537, '1', '55', 'P', '2026-12-16', '2026-12-16', '09:00', 13, 11, 31, null, null, null, 'SA', null, null,
    null, null, '9', null, null, null, null, null, null, null, null, null, 'BONIFICAÇÃO CONFORME CONTRATO 12/2026.'),
-- company 1, denied, cancelled, voided (the ERP has undone them: nfsta 'EX')
(1011, 1, 4511, '1', '55', 'P', '2026-12-04', '2026-12-04', '16:00', 1, 10, 30, null, null, 4, 'EX', null, null, null,
    null, '9', null, null, null, null, null, null, null, null, null, null),
(1012, 1, 4512, '1', '55', 'P', '2026-12-05', '2026-12-05', '08:15', 2, 19, 30, null, null, 4, 'EX', null, null, null,
    null, '9', null, null, null, null, null, null, null, null, null, null),
(1013, 1, 4513, '1', '55', 'P', '2026-12-05', '2026-12-05', '09:40', 1, 10, 30, null, null, 4, 'EX', null, null, null,
    null, '9', null, null, null, null, null, null, null, null, null, null),
(1014, 1, 4514, '1', '55', 'P', '2026-12-05', '2026-12-05', '13:05', 2, 12, 31, null, null, 1, 'EX', null, null, null,
    null, '9', null, null, null, null, null, null, null, null, null, null),
(1015, 1, 4515, '1', '55', 'P', '2026-12-06', '2026-12-06', '10:00', 1, 13, 30, null, null, 1, 'EX', null, null, null,
    null, '9', null, null, null, null, null, null, null, null, null, null),
(1016, 1, 4516, '1', '55', 'P', '2026-12-06', null, null, 1, 10, 30, null, null, 4, 'EX', null, null, null, null,
    '9', null, null, null, null, null, null, null, null, null, null),
(1017, 1, 4517, '1', '55', 'P', '2026-12-07', null, null, 1, 11, 31, null, null, 4, 'EX', null, null, null, null,
    '9', null, null, null, null, null, null, null, null, null, null),
-- company 1, rejected
(1018, 1, 4518, '1', '55', 'P', '2026-12-07', '2026-12-07', '11:00', 2, 10, 30, null, null, 4, 'SA', null, null, null,
    null, '9', null, null, null, null, null, null, null, null, null, null),
(1019, 1, 4519, '1', '55', 'P', '2026-12-08', '2026-12-08', '08:20', 1, 18, 30, null, null, 4, 'SA', null, null, null,
    null, 'C', 40, null, null, null, null, null, null, null, null, null),
(1020, 1, 4520, '1', '55', 'P', '2026-12-08', '2026-12-08', '14:10', 2, 12, 31, null, null, 4, 'SA', null, null, null,
    null, '9', null, null, null, null, null, null, null, null, null, null),
-- company 1, not sent yet
(1021, 1, 4521, '1', '55', 'P', '2026-12-09', '2026-12-09', '07:30', 1, 10, 30, 2, 2, 4, 'SA', null, null, null, null,
    'C', 40, null, 1, null, null, null, null, null, null,
    E'Entregar no endereço de entrega do pedido.\r\nHorário de recebimento: 8h às 17h.'),
(1022, 1, 4522, '1', '55', 'P', '2026-12-09', '2026-12-10', '05:30', 1, 11, 31, null, 2, 5, 'SA', null, null, null,
    null, 'F', 40, null, 2, 160.00, 150.00, 13, null, 'CAIXAS', null, null),
(1023, 1, 4523, '1', '55', 'P', '2026-12-10', '2026-12-10', '16:40', 1, 13, 30, null, null, 2, 'SA', null, null, null,
    null, '9', null, null, null, null, null, null, null, null, null,
    'VENDA A CONSUMIDOR FINAL. PAGAMENTO COM CARTÃO DE CRÉDITO EM 1X.'),
(1024, 1, 4524, '1', '55', 'P', '2026-12-10', '2026-12-10', '17:00', 1, 17, 30, null, null, 2, 'SA', null, null, null,
    null, '9', null, null, null, null, null, null, null, null, null, 'DIFAL RECOLHIDO CONFORME EC 87/2015.'),
(1025, 1, 4525, '1', '55', 'P', '2026-12-11', '2026-12-12', '06:00', 7, 15, null, null, null, 9, 'SA', null, null,
    null, null, 'C', 40, null, null, 1400.00, 1300.00, 100, null, 'VOLUMES', '1 A 100',
    'EXPORTAÇÃO - INCOTERM FOB SANTOS.'),
(1026, 1, 4526, '1', '55', 'P', '2026-12-11', '2026-12-11', '13:00', 9, 16, null, null, null, null, 'NA', null, null,
    null, null, '9', null, null, null, 1000.00, 540.00, 120, null, 'CAIXAS', null,
    'DI 2612345678 DE 08/12/2026 - DESEMBARAÇO NO PORTO DE SANTOS EM 10/12/2026.'),
(1027, 1, 4527, '1', '55', 'P', '2026-12-12', '2026-12-12', '09:00', 2, 10, 30, null, null, 1, 'SA', null, null, null,
    null, '9', null, null, null, null, null, null, null, null, null, null),
(1028, 1, 4528, '1', '55', 'P', '2026-12-12', '2026-12-12', '10:30', 1, 14, 31, null, null, 7, 'SA', null, null, null,
    null, '9', null, null, null, null, null, null, null, null, null, null),
(1029, 1, 4529, '1', '55', 'P', '2026-12-14', '2026-12-14', '11:00', 1, 12, 31, null, null, 6, 'SA', null, null, null,
    null, '9', null, null, null, null, null, null, null, null, null, null),
(1030, 1, 4530, '1', '55', 'P', '2026-12-14', '2026-12-14', '15:00', 1, 10, 30, null, null, 4, 'SA', null, null, null,
    null, '9', null, null, null, null, null, null, null, null, null, null),
(1031, 1, 4531, '1', '55', 'P', '2026-12-15', '2026-12-15', '08:00', 4, 10, 30, null, null, null, 'NA', 1002, 4502,
    '1', null, '9', null, null, null, null, null, null, null, null, null,
    'DEVOLUÇÃO PARCIAL REF. NF-E 4502 DE 01/12/2026 - MERCADORIA AVARIADA NO TRANSPORTE.'),
(1032, 1, 4532, '1', '55', 'P', '2026-12-15', '2026-12-15', '08:30', 6, 10, 30, null, null, 4, 'SA', null, null, null,
    1001, '9', null, null, null, null, null, null, null, null, null, 'COMPLEMENTO DE PREÇO REF. NF-E 4501.'),
(1033, 1, 4533, '1', '55', 'P', '2026-12-15', '2026-12-15', '10:00', 5, 20, null, null, null, null, 'SA', 1105, 338812,
    '1', null, 'F', null, null, null, null, null, null, null, null, null,
    'DEVOLUÇÃO REF. NF 338812 DE 28/11/2026 - EMBALAGENS DANIFICADAS.'),
(1034, 1, 4534, '1', '55', 'P', '2026-12-16', '2026-12-16', '07:00', 2, 12, 31, null, 3, 2, 'SA', null, null, null,
    null, 'C', null, 41, 1, null, null, null, null, null, null, null),
(1035, 1, 4535, '1', '55', 'P', '2026-12-16', '2026-12-16', '07:20', 2, 12, 31, null, 3, 8, 'SA', null, null, null,
    null, 'C', null, 41, 1, null, null, null, null, null, null, 'OPERAÇÃO DE PERMUTA CONFORME ACORDO COMERCIAL.'),
(1036, 1, 4536, '1', '55', 'P', '2026-12-16', '2026-12-16', '08:00', 10, 10, 30, null, null, null, 'SA', null, null,
    null, 1001, '9', null, null, null, null, null, null, null, null, null, 'AMOSTRA GRÁTIS - PROIBIDA A VENDA.'),
-- company 1, no nfe row yet
(1038, 1, 4538, '1', '55', 'P', '2026-12-16', '2026-12-16', '10:00', 1, 13, 30, null, null, 1, 'SA', null, null, null,
    null, '9', null, null, null, null, null, null, null, null, null, null),
(1039, 1, 4539, '1', '55', 'P', '2026-12-16', '2026-12-16', '10:15', 1, 10, 30, null, null, 1, 'SA', null, null, null,
    null, '9', null, null, null, null, null, null, null, null, null, null),
-- never listed for company 1: another company (Simples Nacional), model 65, a supplier's invoice, a disabled
-- operation
(1101, 3, 801, '1', '55', 'P', '2026-12-03', '2026-12-03', '09:00', 1, 19, null, null, null, 4, 'SA', null, null, null,
    null, '9', null, null, null, null, null, null, null, null, null, null),
(1102, 3, 802, '1', '55', 'P', '2026-12-10', '2026-12-10', '09:00', 1, 19, null, null, null, 1, 'SA', null, null, null,
    null, '9', null, null, null, null, null, null, null, null, null, null),
(1103, 3, 803, '1', '55', 'P', '2026-12-16', '2026-12-16', '09:00', 1, 13, null, null, null, 6, 'SA', null, null, null,
    null, '9', null, null, null, null, null, null, null, null, null, null),
(1104, 1, 90001, '2', '65', 'P', '2026-12-05', '2026-12-05', '12:00', 1, 13, null, null, null, 1, 'SA', null, null,
    null, null, '9', null, null, null, null, null, null, null, null, null, null),
(1105, 1, 338812, '1', '55', 'E', '2026-11-28', '2026-11-30', '10:00', 8, 20, null, null, null, null, 'SA', null,
    null, null, null, 'C', null, null, null, null, null, null, null, null, null, null),
(1106, 1, 4499, '1', '55', 'P', '2026-12-01', '2026-12-01', '08:00', 11, 10, 30, null, null, 4, 'SA', null, null, null,
    null, '9', null, null, null, null, null, null, null, null, null, null);

-- ---------------------------------------------------------------------------------------------------------------
-- Items: one line per item, taxes from the tax profile
-- ---------------------------------------------------------------------------------------------------------------

create temp table perfil (
    perfil      varchar(5) primary key,
    cst         varchar(3),   -- origin + ICMS CST
    csosn       integer,
    aliq        numeric,      -- own ICMS rate
    redbc       numeric,      -- ICMS base reduction %
    fcp         numeric,      -- FCP rate on the ICMS base
    mva         numeric,      -- ST added-value margin %
    aliqst      numeric,      -- ST internal rate
    fcpst       numeric,      -- FCP rate on the ST base
    cstpis      varchar(2),
    pis         numeric,
    cofins      numeric,
    cstipi      varchar(2),
    ipi         numeric,
    difal       boolean,      -- interstate sale to a non-contributor: destination rate 18 + FCP 2, all to the state
    cclass      varchar(6),
    ibsuf       numeric,
    cbs         numeric,
    redibscbs   numeric,
    cbenef      varchar(10)
) on commit preserve rows;

insert into perfil values
-- normal regime (company 1, Lucro Presumido: PIS 0.65 %, COFINS 3 %)
('T00',  '000', null, 18, 0,     0, 0,    0,  0, '01', 0.65, 3.00, '53', 0,  false, '000001', 0.1, 0.9, 0,  null),
('T00I', '000', null, 12, 0,     0, 0,    0,  0, '01', 0.65, 3.00, '53', 0,  false, '000001', 0.1, 0.9, 0,  null),
('T00F', '100', null, 25, 0,     2, 0,    0,  0, '01', 0.65, 3.00, '53', 0,  false, '000001', 0.1, 0.9, 0,  null),
('T10',  '010', null, 18, 0,     0, 35,   18, 0, '01', 0.65, 3.00, '53', 0,  false, '000001', 0.1, 0.9, 0,  null),
('T10R', '010', null, 12, 0,     0, 50.5, 18, 2, '01', 0.65, 3.00, '53', 0,  false, '000001', 0.1, 0.9, 0,  null),
('T20',  '020', null, 18, 61.11, 0, 0,    0,  0, '06', 0,    0,    '53', 0,  false, '200003', 0.1, 0.9, 60, null),
('T41',  '041', null, 0,  0,     0, 0,    0,  0, '08', 0,    0,    '53', 0,  false, '410001', 0,   0,   0,  null),
('T60',  '060', null, 0,  0,     0, 0,    0,  0, '04', 0,    0,    '53', 0,  false, '000001', 0.1, 0.9, 0,  null),
('TIPI', '000', null, 12, 0,     0, 0,    0,  0, '01', 0.65, 3.00, '50', 5,  false, '000001', 0.1, 0.9, 0,  null),
('TD',   '000', null, 12, 0,     0, 0,    0,  0, '01', 0.65, 3.00, '53', 0,  true,  '000001', 0.1, 0.9, 0,  null),
('TX',   '041', null, 0,  0,     0, 0,    0,  0, '08', 0,    0,    '53', 0,  false, '410004', 0,   0,   0,  null),
('TIM',  '100', null, 18, 0,     0, 0,    0,  0, '70', 2.10, 9.65, '00', 10, false, '000001', 0.1, 0.9, 0,  null),
('TDF',  '000', null, 18, 0,     0, 0,    0,  0, '49', 0,    0,    '53', 0,  false, '000001', 0.1, 0.9, 0,  null),
('TSR',  '040', null, 0,  0,     0, 0,    0,  0, '49', 0,    0,    '53', 0,  false, '410999', 0,   0,   0,  'SP070022'),
('TBN',  '000', null, 12, 0,     0, 0,    0,  0, '49', 0,    0,    '53', 0,  false, '000001', 0.1, 0.9, 0,  null),
('TENT', '000', null, 18, 0,     0, 0,    0,  0, '98', 0,    0,    '03', 0,  false, null,     0,   0,   0,  null),
-- Simples Nacional (company 3): the ERP still computes an ICMS base and value, which CSOSN 101/102 must not show
('S101', '000', 101,  18, 0,     0, 0,    0,  0, '99', 0,    0,    '53', 0,  false, '000001', 0.1, 0.9, 0,  null),
('S102', '000', 102,  18, 0,     0, 0,    0,  0, '99', 0,    0,    '53', 0,  false, '000001', 0.1, 0.9, 0,  null),
('S500', '060', 500,  0,  0,     0, 0,    0,  0, '04', 0,    0,    '53', 0,  false, '000001', 0.1, 0.9, 0,  null);

-- Quantities and prices are in the sale unit (product * 10 + 2); the principal-unit columns follow from its factor.
create temp table item_in (
    nfcod integer, seq integer, procod integer, qtde numeric, vlunit numeric, vltab numeric, vldesc numeric,
    perfil varchar(5), cfop varchar(4), pedcli integer, uvenf char(1), frete numeric, seguro numeric,
    outras numeric, vlitem numeric
) on commit preserve rows;

insert into item_in values
(1001, 1, 101, 10, 158.40, 158.40, 0, 'T20', '5102', 1, 'V', 0, 0, 0, null),
(1001, 2, 102, 20, 79.90, 79.90, 0, 'T20', '5102', 2, 'V', 0, 0, 0, null),
(1001, 3, 103, 5, 142.00, 142.00, 0, 'T00', '5102', 3, 'V', 0, 0, 0, null),
(1002, 1, 104, 50, 41.88, 41.88, 0, 'T60', '5405', null, 'V', 0, 0, 0, null),
(1002, 2, 105, 30, 47.94, 47.94, 0, 'T60', '5405', null, 'V', 0, 0, 0, null),
(1003, 1, 109, 10, 329.00, 329.00, 0, 'T00I', '6102', 10, 'V', 120.00, 0, 0, null),
(1003, 2, 111, 15, 98.00, 98.00, 0, 'T10R', '6403', 20, 'V', 0, 0, 0, null),
(1004, 1, 108, 2, 205.75, 205.75, 0, 'T00F', '5102', null, 'V', 0, 0, 0, null),
(1005, 1, 106, 4, 239.00, 239.00, 0, 'T00', '5102', null, 'V', 0, 0, 0, null),
(1005, 2, 107, 10, 52.80, 55.00, 22.00, 'T00', '5102', null, 'V', 0, 0, 0, null),
(1006, 1, 101, 30, 120.00, 120.00, 0, 'T41', '5152', null, 'V', 0, 0, 0, null),
(1006, 2, 103, 20, 110.00, 110.00, 0, 'T41', '5152', null, 'V', 0, 0, 0, null),
(1007, 1, 112, 8, 212.50, 212.50, 0, 'TIPI', '6102', null, 'P', 0, 35.00, 12.345, null),
(1008, 1, 111, 2, 98.00, 98.00, 0, 'TD', '6108', null, 'V', 0, 0, 0, null),
(1009, 1, 103, 8, 142.00, 142.00, 0, 'T00I', '6102', null, 'V', 0, 0, 0, null),
(1010, 1, 109, 40, 329.00, 329.00, 0, 'TX', '7102', null, 'V', 0, 0, 0, null),
(1011, 1, 101, 5, 158.40, 158.40, 0, 'T20', '5102', null, 'V', 0, 0, 0, null),
(1012, 1, 105, 10, 47.94, 47.94, 0, 'T60', '5405', null, 'V', 0, 0, 0, null),
(1013, 1, 106, 2, 239.00, 239.00, 0, 'T00', '5102', null, 'V', 0, 0, 0, null),
(1014, 1, 110, 20, 18.00, 18.00, 0, 'T60', '5405', null, 'V', 0, 0, 0, null),
(1015, 1, 111, 3, 98.00, 98.00, 0, 'T10', '5403', null, 'V', 0, 0, 0, null),
(1016, 1, 102, 4, 79.90, 79.90, 0, 'T20', '5102', null, 'V', 0, 0, 0, null),
(1017, 1, 103, 2, 142.00, 142.00, 0, 'T00I', '6102', null, 'V', 0, 0, 0, null),
(1018, 1, 104, 20, 41.88, 41.88, 0, 'T60', '5405', null, 'V', 0, 0, 0, null),
(1019, 1, 112, 2, 212.50, 212.50, 0, 'TIPI', '6102', null, 'P', 0, 0, 0, null),
(1020, 1, 110, 30, 18.00, 18.00, 0, 'T60', '5405', null, 'V', 0, 0, 0, null),
(1021, 1, 101, 12, 158.40, 158.40, 0, 'T20', '5102', 1, 'V', 0, 0, 0, null),
(1021, 2, 102, 15, 79.90, 79.90, 0, 'T20', '5102', 2, 'V', 0, 0, 0, null),
(1021, 3, 109, 5, 329.00, 329.00, 0, 'T00', '5102', 3, 'V', 0, 0, 0, null),
(1022, 1, 108, 3, 205.75, 205.75, 0, 'T00I', '6102', null, 'V', 0, 0, 0, null),
(1022, 2, 103, 10, 142.00, 142.00, 0, 'T00I', '6102', null, 'V', 0, 0, 0, null),
(1023, 1, 108, 6, 205.75, 205.75, 0, 'T00F', '5102', null, 'V', 0, 0, 0, null),
(1024, 1, 109, 1, 329.00, 329.00, 0, 'TD', '6108', null, 'V', 0, 0, 0, null),
(1024, 2, 111, 1, 98.00, 98.00, 0, 'TD', '6108', null, 'V', 0, 0, 0, null),
(1025, 1, 109, 60, 329.00, 329.00, 0, 'TX', '7102', null, 'V', 0, 0, 0, null),
(1025, 2, 103, 40, 142.00, 142.00, 0, 'TX', '7102', null, 'V', 0, 0, 0, null),
(1026, 1, 108, 120, 180.00, 180.00, 0, 'TIM', '3102', null, 'V', 0, 0, 0, null),
(1027, 1, 110, 10, 18.00, 18.00, 0, 'T60', '5405', null, 'V', 0, 0, 0, null),
(1028, 1, 103, 6, 142.00, 142.00, 0, 'T00I', '6102', null, 'V', 0, 0, 0, null),
(1029, 1, 106, 1, 239.00, 239.00, 0, 'T00', '5102', null, 'V', 0, 0, 0, null),
(1029, 2, 107, 5, 52.80, 52.80, 0, 'T00', '5102', null, 'V', 0, 0, 0, null),
(1030, 1, 101, 2, 158.40, 158.40, 0, 'T20', '5102', null, 'V', 0, 0, 0, null),
(1030, 2, 102, 3, 79.90, 79.90, 0, 'T20', '', null, 'V', 0, 0, 0, null),       -- the item without CFOP
(1031, 1, 104, 10, 41.88, 41.88, 0, 'T60', '1411', null, 'V', 0, 0, 0, null),
(1032, 1, 102, 0, 0, 0, 0, 'T00', '5102', null, 'V', 0, 0, 0, 150.00),           -- price complement: value, no quantity
(1033, 1, 106, 10, 225.00, 239.00, 140.00, 'TDF', '5202', null, 'V', 0, 0, 0, null),
(1034, 1, 105, 20, 47.94, 47.94, 0, 'T60', '5405', null, 'V', 0, 0, 0, null),
(1034, 2, 110, 20, 18.00, 18.00, 0, 'T60', '5405', null, 'V', 0, 0, 0, null),
(1035, 1, 111, 10, 98.00, 98.00, 0, 'T10', '5403', null, 'V', 0, 0, 0, null),
(1036, 1, 109, 2, 150.00, 150.00, 0, 'TSR', '5911', null, 'V', 0, 0, 0, null),
(1037, 1, 104, 24, 41.88, 41.88, 0, 'TBN', '6910', null, 'V', 0, 0, 0, null),
(1038, 1, 103, 1, 142.00, 142.00, 0, 'T00', '5102', null, 'V', 0, 0, 0, null),
(1039, 1, 101, 1, 158.40, 158.40, 0, 'T20', '5102', null, 'V', 0, 0, 0, null),
(1101, 1, 110, 10, 18.00, 18.00, 0, 'S102', '5102', null, 'V', 0, 0, 0, null),
(1101, 2, 111, 5, 98.00, 98.00, 0, 'S101', '5102', null, 'V', 0, 0, 0, null),
(1102, 1, 104, 10, 41.88, 41.88, 0, 'S500', '5405', null, 'V', 0, 0, 0, null),
(1102, 2, 106, 1, 239.00, 239.00, 0, 'S102', '5102', null, 'V', 0, 0, 0, null),
(1103, 1, 107, 2, 52.80, 52.80, 0, 'S102', '5102', null, 'V', 0, 0, 0, null),
(1104, 1, 110, 1, 18.00, 18.00, 0, 'T60', '5405', null, 'V', 0, 0, 0, null),
(1105, 1, 106, 50, 198.00, 198.00, 0, 'TENT', '1102', null, 'V', 0, 0, 0, null),
(1106, 1, 101, 1, 158.40, 158.40, 0, 'T20', '5102', null, 'V', 0, 0, 0, null);

insert into nfi (nfinfcod, nfiseq, nfinfempparcod, nfiprocod, nfipedcli, nfiuvenf, nfiuvecod, nfiuveun, nfiqtde,
                 nfivlunit, nfipuvecod, nfipuveun, nfipqtde, nfipvlunit, nfivltabunit, nfivl, nfivldesc,
                 nfivloutrasdesp, nfivlfrete, nfivlseguro, nficfopcod, nficstcod, nficsosncod, nfibcicms, nfialiqicms,
                 nfivlicms, nfipercredbcicms, nfibcfcp, nfifcpaliqicms, nfifcpvlqicms, nfialiqiva, nfibcicmsst,
                 nfialiqicmsst, nfivlicmsst, nfipercredbcicmsst, nfibcfcpst, nfifcpaliqicmsst, nfifcpvlqicmsst,
                 nficstpiscofinscod, nfibcpis, nfialiqpis, nfivlpis, nfibccofins, nfialiqcofins, nfivlcofins,
                 nficstipicod, nfibcipi, nfialiqipi, nfivlipi, nfiimpbcii, nfiimpvlii, nfiimpvliof,
                 nfivldespaduaneira, nfiimpnumadicao, nfidifalbcfcpdest, nfidifalpercfcpdest, nfidifalpercicmsdest,
                 nfidifalpercpartdest, nfidifalvlfcpdest, nfidifalvlicmsdest, nfidifalvlicms, nficlasstribcod,
                 nfiibsbcuf, nfiibsaliquf, nfiibspercreduf, nfiibsvluf, nfiibsaliqmun, nfiibspercredmun, nfiibsvlmun,
                 nficbsbc, nficbsaliq, nficbspercred, nficbsvl, nficbenef)
select i.nfcod, i.seq, n.nfempparcod, i.procod, i.pedcli, i.uvenf,
       v.uvecod, v.uvesigla, i.qtde, i.vlunit,
       p.uvecod, p.uvesigla, i.qtde * v.uvefator, round(i.vlunit / v.uvefator, 4),
       i.vltab, c.vl, i.vldesc, i.outras, i.frete, i.seguro, i.cfop, f.cst, f.csosn,
       c.bc, f.aliq, c.vicms, f.redbc,
       case when f.fcp > 0 then c.bc else 0 end, f.fcp, round(c.bc * f.fcp / 100, 2),
       f.mva, c.bcst, f.aliqst, c.vst, 0,
       case when f.fcpst > 0 then c.bcst else 0 end, f.fcpst, round(c.bcst * f.fcpst / 100, 2),
       f.cstpis, c.bcpis, f.pis, round(c.bcpis * f.pis / 100, 2), c.bcpis, f.cofins, round(c.bcpis * f.cofins / 100, 2),
       f.cstipi, c.bcipi, f.ipi, c.vipi, 0, 0, 0, 0, 0,
       case when f.difal then c.vl else 0 end, case when f.difal then 2 else 0 end,
       case when f.difal then 18 else 0 end, case when f.difal then 100 else 0 end,
       case when f.difal then round(c.vl * 2 / 100, 2) else 0 end,
       case when f.difal then round(c.vl * (18 - f.aliq) / 100, 2) else 0 end, 0,
       f.cclass, c.vl, f.ibsuf, f.redibscbs, round(c.vl * f.ibsuf / 100 * (1 - f.redibscbs / 100), 2),
       0, 0, 0,
       c.vl, f.cbs, f.redibscbs, round(c.vl * f.cbs / 100 * (1 - f.redibscbs / 100), 2),
       f.cbenef
from item_in i
join nf n on n.nfcod = i.nfcod
join perfil f on f.perfil = i.perfil
join uve v on v.uvecod = i.procod * 10 + 2
join uve p on p.uvecod = i.procod * 10 + 1
cross join lateral (select coalesce(i.vlitem, round(i.qtde * i.vlunit, 2)) as vl) b
cross join lateral (
    select b.vl,
           case when f.aliq > 0 then round(b.vl * (1 - f.redbc / 100), 2) else 0 end as bc,
           case when f.aliq > 0 then round(round(b.vl * (1 - f.redbc / 100), 2) * f.aliq / 100, 2) else 0 end as vicms,
           case when f.cstpis in ('01', '70') then b.vl else 0 end as bcpis,
           case when f.ipi > 0 then b.vl else 0 end as bcipi,
           round(case when f.ipi > 0 then b.vl else 0 end * f.ipi / 100, 2) as vipi,
           case when f.mva > 0 then round(b.vl * (1 + f.mva / 100), 2) else 0 end as bcst,
           case when f.mva > 0
                then greatest(round(round(b.vl * (1 + f.mva / 100), 2) * f.aliqst / 100, 2)
                              - round(b.vl * f.aliq / 100, 2), 0)
                else 0 end as vst
) c;

-- The import (invoice 1026): import tax on the customs value, IPI on value + import tax, ICMS "por dentro" on
-- everything, and the import declaration with its customs clearance.
update nfi set
    nfiimpbcii = nfivl, nfiimpvlii = round(nfivl * 0.20, 2), nfiimpvliof = 0, nfivldespaduaneira = 850.00,
    nfiimpvlsiscomex = 154.23, nfiimpnumadicao = 1, nfiimpdecimportnum = '2612345678',
    nfiimpdecimportdt = '2026-12-08', nfiimplocaldesembaraco = 'PORTO DE SANTOS', nfiimpufdesembaraco = 'SP',
    nfiimpdtdesembaraco = '2026-12-10', nfiimpcodexportador = '16'
where nfinfcod = 1026;
update nfi set
    nfibcipi = nfivl + nfiimpvlii,
    nfivlipi = round((nfivl + nfiimpvlii) * nfialiqipi / 100, 2)
where nfinfcod = 1026;
update nfi set
    nfibcicms = round((nfivl + nfiimpvlii + nfivlipi + nfivlpis + nfivlcofins + nfivldespaduaneira
                       + nfiimpvlsiscomex) / (1 - nfialiqicms / 100), 2)
where nfinfcod = 1026;
update nfi set
    nfivlicms = round(nfibcicms * nfialiqicms / 100, 2),
    nfivloutrasdesp = nfivldespaduaneira + nfiimpvlsiscomex + nfivlpis + nfivlcofins
                      + round(nfibcicms * nfialiqicms / 100, 2)
where nfinfcod = 1026;

-- Optional texts: a delivery note on one item, an item-level tax benefit text.
update nfi set nfiinfadprod = 'PRODUTO SUJEITO A ST - ICMS RECOLHIDO ANTERIORMENTE' where nficstcod = '060';

insert into nfilote (nfilotenfcod, nfiloteprocod, nfilotelotecod, nfiloteuvenf, nfiloteuvecod, nfilotepuvecod,
                     nfiloteqtde) values
(1003, 109, 1, 'V', 1092, 1091, 6), (1003, 109, 2, 'V', 1092, 1091, 4),
(1003, 111, 3, 'V', 1112, 1111, 10), (1003, 111, 4, 'V', 1112, 1111, 5),
(1021, 109, 2, 'V', 1092, 1091, 5),
(1024, 109, 1, 'V', 1092, 1091, 1), (1024, 111, 4, 'V', 1112, 1111, 1),
(1008, 111, 3, 'V', 1112, 1111, 2);

-- Invoice totals from the items: products less discount plus ST, FCP-ST, IPI, import tax, freight, insurance and
-- other expenses, the rule SEFAZ checks vNF against.
update nf set nfvl = t.vnf, nfvlpro = t.vprod, nfibsvluf = t.ibsuf, nfibsvlmun = t.ibsmun, nfcbsvl = t.cbs,
              nfpesobruto = coalesce(nf.nfpesobruto, t.bruto), nfpesoliq = coalesce(nf.nfpesoliq, t.liq)
from (select i.nfinfcod,
             sum(i.nfivl + i.nfivlicmsst + i.nfifcpvlqicmsst + i.nfivlipi + i.nfiimpvlii + i.nfivlfrete
                 + i.nfivlseguro + trunc(i.nfivloutrasdesp, 2)) as vnf,
             sum(i.nfivl) as vprod,
             sum(i.nfiibsvluf) as ibsuf, sum(i.nfiibsvlmun) as ibsmun, sum(i.nficbsvl) as cbs,
             round(sum(u.uvepesobruto * i.nfiqtde), 2) as bruto, round(sum(u.uvepesoliq * i.nfiqtde), 2) as liq
      from nfi i join uve u on u.uvecod = i.nfiuvecod
      group by i.nfinfcod) t
where nf.nfcod = t.nfinfcod;

-- Stock already reflects every invoice that the ERP posted.
update est e set estqtde = e.estqtde - s.qtde
from (select i.nfiprocod, i.nfinfempparcod, sum(i.nfiqtde) as qtde
      from nfi i join nf n on n.nfcod = i.nfinfcod join opnf o on o.opnfcod = n.nfopnfcod
      where o.opnfnat = 'S' and n.nfsta = 'SA' group by 1, 2) s
where e.estprocod = s.nfiprocod and e.estempparcod = s.nfinfempparcod;

-- ---------------------------------------------------------------------------------------------------------------
-- NF-e state
-- ---------------------------------------------------------------------------------------------------------------

-- The modulo-11 check digit of the 43 digits of an access key, appended.
create function pg_temp.com_dv(d text) returns text language sql immutable as $$
    select d || case when 11 - sum(substr(d, 43 - g, 1)::int * (2 + g % 8)) % 11 >= 10 then 0
                     else 11 - sum(substr(d, 43 - g, 1)::int * (2 + g % 8)) % 11 end
    from generate_series(0, 42) g
$$;

-- The NF-e document id ("NFe" + access key) as the writer builds it: cUF, AAMM, CNPJ, model, series, number,
-- emission type 1 and the invoice code as cNF. A third party's invoice carries that party's CNPJ and state.
create function pg_temp.nfe_id(p_nfcod integer) returns varchar language sql stable as $$
    select 'NFe' || pg_temp.com_dv(
               lpad(u.ufcodibge::text, 2, '0') || to_char(n.nfdtemi, 'YYMM')
               || lpad(regexp_replace(coalesce(x.parcnpjcpf, ''), '\D', '', 'g'), 14, '0')
               || lpad(n.nfmodelo, 2, '0') || lpad(n.nfserie, 3, '0') || lpad(n.nfnum::text, 9, '0') || '1'
               || lpad(n.nfcod::text, 8, '0'))
    from nf n
    join par x on x.parcod = case when n.nftipoemissao = 'P' then n.nfempparcod else n.nfparcod end
    join mun m on m.muncod = x.parmuncod
    join uf u on u.ufsigla = m.munufsigla
    where n.nfcod = p_nfcod
$$;

-- A protocol number, receipt number and digest that look like SEFAZ's (deterministic, not verifiable).
create function pg_temp.prot(p_nfcod integer, p_tipo integer) returns varchar language sql immutable as $$
    select p_tipo::text || '3526' || lpad((p_nfcod * 37 + p_tipo)::text, 10, '0')
$$;
create function pg_temp.digval(p_nfcod integer) returns varchar language sql immutable as $$
    select encode(substr(sha256(('demo-' || p_nfcod)::bytea), 1, 20), 'base64')
$$;

-- Not sent: stored 'NAO_ENVIADO', null, empty and blanks all count as not sent.
insert into nfe (nfenfcod, nfesituacao)
select nfcod, 'NAO_ENVIADO' from nf
where nfcod in (1021, 1022, 1023, 1024, 1025, 1026, 1030, 1031, 1032, 1033, 1034, 1035, 1036, 1102, 1103, 1106);
insert into nfe (nfenfcod, nfesituacao) values (1027, null), (1028, ''), (1029, '   ');
-- The supplier's invoice keeps the supplier's key, which the return to the supplier (1033) refers to.
insert into nfe (nfenfcod, nfesituacao, nfechave, nfe_xml_id) values (1105, null, pg_temp.nfe_id(1105), pg_temp.nfe_id(1105));

-- Rejected (an earlier ERP version stored this; the key of the built document stays).
insert into nfe (nfenfcod, nfesituacao, nfechave, nfe_xml_id, nfe_infprot_cstat, nfe_infprot_msg, nfe_infprot_tpamb,
                 nfe_infprot_veraplic, nfe_infprot_dhrecbto)
select n.nfcod, 'REJEITADO', pg_temp.nfe_id(n.nfcod), pg_temp.nfe_id(n.nfcod), r.cstat, r.msg, 2, 'SP_NFE_PL009_V4',
       n.nfdtemi + n.nfhrsai + interval '3 minutes'
from nf n join (values
    (1018, 233, 'Rejeição: IE do destinatário não cadastrada'),
    (1019, 228, 'Rejeição: Data de Emissão muito atrasada'),
    (1020, 778, 'Rejeição: Informado NCM inexistente')) r(nfcod, cstat, msg) on r.nfcod = n.nfcod;

-- Authorised. No XML is stored: a signed document cannot be made here, so the application builds it again from
-- these rows (with the same key) when it needs one.
insert into nfe (nfenfcod, nfesituacao, nfechave, nfe_xml_id, nfe_danfe, nfe_infprot_id, nfe_infprot_nprot,
                 nfe_infprot_dhrecbto, nfe_infprot_msg, nfe_infprot_tpamb, nfe_infprot_veraplic, nfe_infprot_digval,
                 nfe_infprot_cstat, nfe_infprot_recibo)
select n.nfcod, 'AUTORIZADO', pg_temp.nfe_id(n.nfcod), pg_temp.nfe_id(n.nfcod), 'S', 'ID' || pg_temp.prot(n.nfcod, 1),
       pg_temp.prot(n.nfcod, 1), n.nfdtemi + coalesce(n.nfhrsai, '12:00') + interval '2 minutes',
       'Autorizado o uso da NF-e', 2, 'SP_NFE_PL009_V4', pg_temp.digval(n.nfcod), 100, pg_temp.prot(n.nfcod, 3)
from nf n
where n.nfcod in (1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009, 1010, 1037, 1101, 1104);

-- Denied.
insert into nfe (nfenfcod, nfesituacao, nfechave, nfe_xml_id, nfe_infprot_cstat, nfe_infprot_msg, nfe_infprot_tpamb,
                 nfe_infdeneg_nprot, nfe_infdeneg_dhrecbto, nfe_infdeneg_msg)
select n.nfcod, 'DENEGADO', pg_temp.nfe_id(n.nfcod), pg_temp.nfe_id(n.nfcod), r.cstat, r.msg, 2,
       pg_temp.prot(n.nfcod, 1), n.nfdtemi + n.nfhrsai + interval '2 minutes', r.msg
from nf n join (values
    (1011, 302, 'Uso Denegado: Irregularidade fiscal do destinatário'),
    (1012, 301, 'Uso Denegado: Irregularidade fiscal do emitente')) r(nfcod, cstat, msg) on r.nfcod = n.nfcod;

-- Cancelled: authorised first, then the cancellation request by the operator and its registration.
insert into nfe (nfenfcod, nfesituacao, nfechave, nfe_xml_id, nfe_danfe, nfe_infprot_id, nfe_infprot_nprot,
                 nfe_infprot_dhrecbto, nfe_infprot_msg, nfe_infprot_tpamb, nfe_infprot_veraplic, nfe_infprot_digval,
                 nfe_infprot_cstat, nfe_infcanc_nprot, nfe_infcanc_dhrecbto, nfe_infcanc_msg, nfecancusuparcod,
                 nfecancdthorario, nfecancmotivo)
select n.nfcod, 'CANCELADO', pg_temp.nfe_id(n.nfcod), pg_temp.nfe_id(n.nfcod), 'S', 'ID' || pg_temp.prot(n.nfcod, 1),
       pg_temp.prot(n.nfcod, 1), n.nfdtemi + n.nfhrsai + interval '2 minutes', 'Autorizado o uso da NF-e', 2,
       'SP_NFE_PL009_V4', pg_temp.digval(n.nfcod), 135, pg_temp.prot(n.nfcod, 2),
       n.nfdtemi + n.nfhrsai + interval '5 hours 1 minute', 'Evento registrado e vinculado a NF-e', 2,
       n.nfdtemi + n.nfhrsai + interval '5 hours', r.motivo
from nf n join (values
    (1013, 'Cancelamento por erro na digitação do pedido do cliente'),
    (1014, 'Cliente desistiu da compra antes da saída da mercadoria'),
    (1015, 'Nota emitida em duplicidade com o pedido 88213')) r(nfcod, motivo) on r.nfcod = n.nfcod;

-- Voided numbers (1016 was never built; 1017 had been built and rejected before).
insert into nfe (nfenfcod, nfesituacao, nfechave, nfe_xml_id, nfe_infprot_cstat, nfe_infinut_nprot,
                 nfe_infinut_dhrecbto, nfe_infinut_msg)
select n.nfcod, 'INUTILIZADO', case when n.nfcod = 1017 then pg_temp.nfe_id(n.nfcod) end,
       case when n.nfcod = 1017 then pg_temp.nfe_id(n.nfcod) end, 102, pg_temp.prot(n.nfcod, 1),
       n.nfdtemi + time '17:30', 'Inutilização de número homologado'
from nf n where n.nfcod in (1016, 1017);

-- ---------------------------------------------------------------------------------------------------------------
-- Receivables: instalment plans, values split from the invoice total (the last instalment takes the cents)
-- ---------------------------------------------------------------------------------------------------------------

create temp table plano (
    nfcod integer, ordem integer, tccod integer, parcelas integer, primeiro integer, intervalo integer,
    parte numeric, nsu varchar(40), sta char(2)
) on commit preserve rows;

insert into plano values
(1001, 1, 4, 3, 30, 30, 1, null, 'AB'),            -- boleto, three instalments
(1002, 1, 1, 1, 0, 0, 1, null, 'PG'),              -- cash on the emission date: no billing group
(1003, 1, 5, 3, 28, 28, 1, null, 'AB'),            -- duplicates, the second one with a discount (below)
(1004, 1, 2, 1, 30, 0, 1, '458712', 'AB'),         -- credit card with NSU
(1005, 1, 6, 1, 1, 0, 1, null, 'PG'),              -- PIX
(1007, 1, 4, 1, 28, 0, 1, null, 'AB'),
(1008, 1, 3, 1, 1, 0, 1, '772301', 'PG'),          -- debit card with NSU
(1009, 1, 4, 2, 30, 30, 1, null, 'AB'),
(1010, 1, 9, 1, 30, 0, 1, null, 'AB'),             -- export paid by bank transfer
(1011, 1, 4, 1, 30, 0, 1, null, 'EX'),             -- undone by the ERP
(1013, 1, 4, 2, 30, 30, 1, null, 'EX'),
(1018, 1, 4, 3, 30, 30, 1, null, 'AB'),
(1021, 1, 4, 3, 30, 30, 1, null, 'AB'),            -- boleto, three instalments
(1022, 1, 5, 2, 30, 30, 1, null, 'AB'),            -- plus an excluded third instalment (below)
(1023, 1, 2, 1, 30, 0, 1, '004512', 'AB'),         -- credit card, 1.234,50
(1024, 1, 2, 2, 30, 30, 1, '889910', 'AB'),        -- credit card in two instalments, one authorisation
(1025, 1, 9, 1, 45, 0, 1, null, 'AB'),
(1027, 1, 1, 1, 0, 0, 1, null, 'PG'),
(1028, 1, 7, 1, 15, 0, 1, null, 'AB'),             -- cheque
(1029, 1, 6, 1, 0, 0, 1, null, 'PG'),
(1030, 1, 4, 1, 30, 0, 1, null, 'AB'),
(1032, 1, 4, 1, 30, 0, 1, null, 'AB'),
(1034, 1, 2, 1, 30, 0, 0.5, '330245', 'AB'),       -- half by card, half by boleto
(1034, 2, 4, 2, 30, 30, 0.5, null, 'AB'),
(1035, 1, 8, 1, 15, 0, 1, null, 'AB'),             -- barter: a kind outside the NF-e list ("OUTRO")
(1038, 1, 1, 1, 0, 0, 1, null, 'PG'),
(1039, 1, 1, 1, 0, 0, 1, null, 'PG'),
(1101, 1, 4, 2, 30, 30, 1, null, 'AB'),
(1102, 1, 1, 1, 0, 0, 1, null, 'PG'),
(1103, 1, 6, 1, 0, 0, 1, null, 'PG');

insert into crec (creccod, crecempparcod, crecparcod, crecnfcod, crecnfnum, crecparcela, crectccod, crecdtemi,
                  crecdtvenc, crecvl, crecvldesc, crecvljuros, crecnsu, crecsta)
select row_number() over (order by p.nfcod, p.ordem, g.k),
       n.nfempparcod, n.nfparcod, n.nfcod, n.nfnum::text,
       row_number() over (partition by p.nfcod order by p.ordem, g.k),
       p.tccod, n.nfdtemi, n.nfdtemi + p.primeiro + (g.k - 1) * p.intervalo,
       case when g.k < p.parcelas then round(n.nfvl * p.parte / p.parcelas, 2)
            else round(n.nfvl * p.parte, 2) - (p.parcelas - 1) * round(n.nfvl * p.parte / p.parcelas, 2) end,
       0, 0, p.nsu, p.sta
from plano p
join nf n on n.nfcod = p.nfcod
cross join lateral generate_series(1, p.parcelas) g(k);

update crec set crecvldesc = 5.00 where crecnfcod = 1003 and crecparcela = 2;
insert into crec (creccod, crecempparcod, crecparcod, crecnfcod, crecnfnum, crecparcela, crectccod, crecdtemi,
                  crecdtvenc, crecvl, crecvldesc, crecvljuros, crecnsu, crecsta)
select 1000, 1, 11, 1022, '4522', 3, 5, '2026-12-09', '2027-03-09', 500.00, 0, 0, null, 'EX';

-- ---------------------------------------------------------------------------------------------------------------
-- Correction letters
-- ---------------------------------------------------------------------------------------------------------------

insert into nfeserv (nfeservservcod, nfeservnfempparcod, nfeservnfparcod, nfeservnfnum, nfeservchave) values
(1, 1, 10, 120, 'NFe' || pg_temp.com_dv('3526121122233300018155090000000120100000120'));

insert into nfcce (nfccecod, nfccenfcod, nfcceservcod, nfcceseq, nfccedt) values
(1, 1001, null, 1, '2026-12-02 09:00'),
(2, 1009, null, 1, '2026-12-05 14:30'),
(3, 1003, null, 1, '2026-12-03 10:00'),
(4, 1003, null, 2, '2026-12-08 16:20'),
(5, null, 1, 1, '2026-12-11 11:00');

-- Letter 3 is registered already (not pending any more).
update nfcce set nfccetpamb = 2, nfcceveraplic = 'SP_EVENTOS_PL_100', nfccecorgao = 35, nfccecstat = 135,
                 nfccexmotivo = 'Evento registrado e vinculado a NF-e',
                 nfcceinfevento_id = 'ID110110' || substr(pg_temp.nfe_id(1003), 4) || '01',
                 nfccechnfe = substr(pg_temp.nfe_id(1003), 4), nfccetpevento = '110110',
                 nfccexevento = 'Carta de Correção', nfccenseqevento = 1, nfccedhregevento = '2026-12-03 10:01:12',
                 nfccenprot = '135260000000311'
where nfccecod = 3;

insert into nfccei (nfcceinfccecod, nfcceiseq, nfcceidescricao) values
(1, 1, 'Onde se lê: Rua dos Pinheiros, 870 - leia-se: Rua dos Pinheiros, 878 (endereço de entrega).'),
(1, 2, 'Peso bruto correto dos volumes: 312,500 kg.'),
(2, 1, 'Incluir no endereço do destinatário o complemento: loja 2.'),
(3, 1, 'Quantidade de volumes correta: 25 caixas.'),
(4, 1, 'Incluir o RNTRC da transportadora: 045123987.'),
(5, 1, 'Descrição do serviço: manutenção preventiva de câmara fria, conforme contrato 44/2026.');
